#!/usr/bin/env bash
# Configures and builds one configuration: release (default), debug or asan,
# all of it or only the targets named after it (tools/build.sh release tanglo).
# Prints the build directory on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

config="${1:-release}"
shift || true
case "$config" in
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  debug) args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  # -O1 with line tables only: what the sanitizers want, and quick to build.
  asan) args=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DTANGLO_SANITIZE=ON -DTANGLO_BENCH=OFF) ;;
  *) echo "unknown configuration '$config' (release, debug, asan)" >&2; exit 2 ;;
esac
dir="build/$config"
# ccache, where installed, lets several checkouts share their compiles; paths
# under the checkout are hashed relative to it, so any checkout hits.
if command -v ccache >/dev/null; then
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
cmake -S . -B "$dir" -G Ninja -DTANGLO_WERROR="${TANGLO_WERROR:-OFF}" "${args[@]}" >/dev/null
# TANGLO_JOBS caps parallel compiles (several checkouts building at once).
ninja -C "$dir" ${TANGLO_JOBS:+-j "$TANGLO_JOBS"} "$@" >&2
echo "$dir"
