#!/usr/bin/env bash
# Runs every benchmark of a release build and prints one markdown table:
# each case's time and its counters (frame_budget_fraction and the rest).
# Usage: tools/bench.sh [BUILD_DIR] [-- extra benchmark flags]
#   BENCH_FILTER=regex   only the benchmark programs whose name matches
# The figures are only as quiet as the machine: other builds running beside
# it make them larger, so compare rows taken in one run.
set -euo pipefail
cd "$(dirname "$0")/.."

dir="build/release"
if [[ $# -gt 0 && "$1" != "--" ]]; then dir="$1"; shift; fi
[[ "${1:-}" == "--" ]] && shift
extra=("$@")

command -v jq >/dev/null || { echo "bench.sh: needs jq (tools/install-deps.sh)" >&2; exit 2; }
shopt -s nullglob
programs=("$dir"/bench_*)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "bench.sh: no bench_* programs in $dir; build them first (tools/build.sh release)" >&2
  exit 2
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
echo "| benchmark | case | time | counters |"
echo "|---|---|---|---|"
for p in "${programs[@]}"; do
  [[ -x "$p" ]] || continue
  name=$(basename "$p")
  [[ -n "${BENCH_FILTER:-}" && ! "$name" =~ $BENCH_FILTER ]] && continue
  # The benchmarks that start the game in a window get a virtual display
  # when there is no real one.
  run=("$p")
  if [[ "$name" =~ ^bench_(startup|idle)$ && -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] &&
    command -v xvfb-run >/dev/null; then
    run=(xvfb-run -a -s "-screen 0 1280x1024x24" "$p")
  fi
  if ! "${run[@]}" --benchmark_format=json "${extra[@]}" >"$tmp/$name.json" 2>"$tmp/$name.err"; then
    echo "| $name | FAILED | | $(tail -n 1 "$tmp/$name.err" | tr '|' '/') |"
    failed=1
    continue
  fi
  # Counters print with three significant figures; the renderer's name
  # counter only says which driver drew.
  jq -r --arg prog "$name" '
    .benchmarks[] | select(.run_type != "aggregate" or .aggregate_name == "mean") |
    ( [ to_entries[] |
        select(.value | type == "number") |
        select(.key | IN("family_index","per_family_instance_index","repetitions",
          "repetition_index","threads","iterations","real_time","cpu_time") | not) |
        "\(.key)=\(if (.value | fabs) >= 100 then (.value | round)
                   else ((.value * 1000 | round) / 1000) end)" ] | join(", ") ) as $c |
    (if .error_occurred then "skipped: \(.error_message)" else $c end) as $counters |
    "| \($prog) | \(.name) | \((.real_time * 100 | round) / 100) \(.time_unit) | \($counters) |"
  ' "$tmp/$name.json"
done
exit $failed
