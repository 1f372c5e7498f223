#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/fuzz_*.cpp) with clang, ASan and
# UBSan into build/fuzz and runs them all at once, each from its seeds in
# tests/fuzz/corpus/<name>; what they find grows build/fuzz/corpus/<name>.
# Usage: tools/fuzz.sh [SECONDS]      each target for SECONDS (default 30)
#        tools/fuzz.sh --runs N       each target for N executions
# Exits 1 when a target crashed, leaked or hung; its input is saved as
# build/fuzz/artifacts/<name>-crash-... (copy it into the target's corpus
# folder once fixed, so every build replays it).
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=30)
case "${1:-}" in
  "") ;;
  --runs) [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "fuzz.sh: --runs needs a number" >&2; exit 2; }
          limit=(-runs="$2") ;;
  *) [[ "$1" =~ ^[0-9]+$ ]] || { echo "usage: tools/fuzz.sh [SECONDS | --runs N]" >&2; exit 2; }
     limit=(-max_total_time="$1") ;;
esac

dir=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DTANGLO_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" >/dev/null
ninja -C "$dir" ${TANGLO_JOBS:+-j "$TANGLO_JOBS"} >&2

mkdir -p "$dir/artifacts" "$dir/logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
names=()
pids=()
for src in tests/fuzz/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  short=${name#fuzz_}
  mkdir -p "$dir/corpus/$short"
  # The first folder takes what the run finds; the seeds stay untouched.
  "$dir/$name" "${limit[@]}" -timeout=60 -rss_limit_mb=2560 -max_len=8192 -print_final_stats=1 \
    -dict=tests/fuzz/json.dict -artifact_prefix="$dir/artifacts/$short-" \
    "$dir/corpus/$short" "tests/fuzz/corpus/$short" >"$dir/logs/$short.log" 2>&1 &
  names+=("$short")
  pids+=($!)
done

failed=0
for i in "${!pids[@]}"; do
  log="$dir/logs/${names[$i]}.log"
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz ${names[$i]}: clean, $runs executions"
  else
    failed=1
    echo "fuzz ${names[$i]}: FAILED (log $log)"
    grep -E 'ERROR|SUMMARY|Test unit written|==[0-9]+==' "$log" | head -n 20 || tail -n 30 "$log"
  fi
done
exit "$failed"
