#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/fuzz_*.cpp) with clang, ASan and
# UBSan into build/fuzz and runs them all at once, each from its seeds in
# tests/fuzz/corpus/<name>; what they find grows build/fuzz/corpus/<name>.
# Usage: tools/fuzz.sh [SECONDS | --runs N] [--target NAME]... [--workers N]
#   SECONDS       each target for SECONDS (default 30)
#   --runs N      each target for N executions in all (shared by its workers)
#   --target NAME only this target (assets, prefs, text_table, sim, board);
#                 give it again for more
#   --workers N   N processes per target on one corpus (default 1); they pick
#                 up each other's finds as they go
# Prints per target its executions, time, coverage, features and corpus size.
# Exits 1 when a target crashed, leaked or hung; its input is saved as
# build/fuzz/artifacts/<name>-crash-... (copy it into the target's corpus
# folder once fixed, so every build replays it).
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: tools/fuzz.sh [SECONDS | --runs N] [--target NAME]... [--workers N]"
seconds=30
runs=""
workers=1
targets=()
while (($#)); do
  case "$1" in
    --runs) [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "fuzz.sh: --runs needs a number" >&2; exit 2; }
            runs=$2; shift 2 ;;
    --workers) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: --workers needs a number of at least 1" >&2; exit 2; }
               workers=$2; shift 2 ;;
    --target) [[ -f "tests/fuzz/fuzz_${2:-}.cpp" ]] || {
                echo "fuzz.sh: no target '${2:-}' (tests/fuzz/fuzz_NAME.cpp)" >&2; exit 2; }
              targets+=("$2"); shift 2 ;;
    -h|--help) echo "$usage"; exit 0 ;;
    *) [[ "$1" =~ ^[0-9]+$ ]] || { echo "$usage" >&2; exit 2; }
       seconds=$1; shift ;;
  esac
done
if ((${#targets[@]} == 0)); then
  for src in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp | sed 's/^fuzz_//')"); done
fi

dir=build/fuzz
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DTANGLO_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" "${launcher[@]}" >/dev/null
ninja -C "$dir" ${TANGLO_JOBS:+-j "$TANGLO_JOBS"} "${targets[@]/#/fuzz_}" >&2

mkdir -p "$dir/artifacts" "$dir/logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
names=()
pids=()
began=$(date +%s)
for short in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$short"
  for ((w = 1; w <= workers; w++)); do
    if [[ -n "$runs" ]]; then
      # The runs split over the workers; the first takes what does not divide.
      share=$((runs / workers + (w == 1 ? runs % workers : 0)))
      limit=(-runs="$share")
    else
      limit=(-max_total_time="$seconds")
    fi
    # The first folder takes what the run finds; the seeds stay untouched.
    # Workers share it and read each other's finds back (-reload).
    "$dir/fuzz_$short" "${limit[@]}" -timeout=60 -rss_limit_mb=2560 -max_len=8192 \
      -print_final_stats=1 -reload=1 -dict=tests/fuzz/json.dict \
      -artifact_prefix="$dir/artifacts/$short-" \
      "$dir/corpus/$short" "tests/fuzz/corpus/$short" >"$dir/logs/$short.$w.log" 2>&1 &
    names+=("$short.$w")
    pids+=($!)
  done
done

failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { failed=1; echo "fuzz ${names[$i]}: FAILED (log $dir/logs/${names[$i]}.log)"; }
done
took=$(($(date +%s) - began))

for short in "${targets[@]}"; do
  total=0 cov=0 ft=0 bad=0
  for ((w = 1; w <= workers; w++)); do
    log="$dir/logs/$short.$w.log"
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    [[ -n "$n" ]] && total=$((total + n))
    # The highest coverage any worker reached (they share one corpus).
    line=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
    c=$(grep -o 'cov: [0-9]*' <<<"$line" | grep -o '[0-9]*' || echo 0)
    f=$(grep -o 'ft: [0-9]*' <<<"$line" | grep -o '[0-9]*' || echo 0)
    ((c > cov)) && cov=$c
    ((f > ft)) && ft=$f
    if grep -qE '^==[0-9]+==ERROR|^SUMMARY: |Test unit written' "$log"; then bad=1; fi
  done
  files=$(find "$dir/corpus/$short" -type f | wc -l)
  kib=$(find "$dir/corpus/$short" -type f -printf '%s\n' | awk '{s += $1} END {printf "%d", s / 1024}')
  state=clean
  ((bad)) && state=FAILED
  echo "fuzz $short: $state, $total executions in ${took} s ($workers worker(s)), cov $cov, ft $ft, corpus $files files ($kib KiB)"
  if ((bad)); then
    for ((w = 1; w <= workers; w++)); do
      grep -E 'ERROR|SUMMARY|Test unit written|==[0-9]+==' "$dir/logs/$short.$w.log" | head -n 20 || true
    done
  fi
done
exit "$failed"
