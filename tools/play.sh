#!/usr/bin/env bash
# Installs what is missing, builds the game (only the program it starts,
# not the tests and benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
dir=$(tools/build.sh release tanglo | tail -n 1)
exec "$dir/tanglo" "$@"
