#!/usr/bin/env bash
# Builds the game with ASan and UBSan (or in release) and plays one long
# seeded soak session through the sim, checking every answer.
# Usage: tools/soak.sh [--frames N] [--seed S] [--release]
#   --frames N   frames to play (default 1000000)
#   --seed S     the session's seed (default: a fresh one; printed first)
#   --release    the release build: faster, without the sanitizers
# The session's script is kept as build/<config>/soak-script-<seed>.jsonl;
# after a failure it replays the session with `tanglo sim`.
# Exits 0 when the session ran clean, 1 when a rule broke or a sanitizer
# stopped it, 2 on bad arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: tools/soak.sh [--frames N] [--seed S] [--release]"
frames=1000000
seed=""
config=asan
while (($#)); do
  case "$1" in
    --frames) [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "soak.sh: --frames needs a number" >&2; exit 2; }
              frames=$2; shift 2 ;;
    --seed) [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "soak.sh: --seed needs a number" >&2; exit 2; }
            seed=$2; shift 2 ;;
    --release) config=release; shift ;;
    -h|--help) echo "$usage"; exit 0 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[[ -n "$seed" ]] || seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')

tools/install-deps.sh
dir=$(tools/build.sh "$config" soak | tail -n 1)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$dir/soak" --frames "$frames" --seed "$seed" --script "$dir/soak-script-$seed.jsonl"
