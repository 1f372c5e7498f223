#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the sources of the
# release build's compile_commands.json, several files at once. Arguments
# narrow the files to paths under the given folders, e.g.
#   tools/lint.sh platform app
# Prints each finding once (a header's findings come up once per file that
# includes it) and exits 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
db=build/release/compile_commands.json
if [[ ! -f $db ]]; then
  echo "lint: $db is missing; run tools/build.sh release first" >&2
  exit 2
fi
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [[ -z $tidy ]]; then
  echo "lint: clang-tidy is not installed (tools/install-deps.sh installs it)" >&2
  exit 2
fi

folders=("$@")
[[ ${#folders[@]} -gt 0 ]] || folders=(app bench game platform tests tools)
for f in "${folders[@]}"; do
  if [[ ! -d $f ]]; then
    echo "lint: no folder '$f' here" >&2
    exit 2
  fi
done
pattern="^$root/($(IFS='|'; echo "${folders[*]%/}"))/"
mapfile -t files < <(jq -r '.[].file' "$db" | grep -E "$pattern" | sort -u)
if [[ ${#files[@]} -eq 0 ]]; then
  echo "lint: no sources under ${folders[*]} in $db" >&2
  exit 2
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# g++ flags clang does not know (-Wno-restrict) are not findings.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "${TANGLO_JOBS:-4}" sh -c \
    'exec "$0" -p build/release --quiet --header-filter="$1" \
       --extra-arg=-Wno-unknown-warning-option "$3" >"$2/$(printf %s "$3" | md5sum | cut -c1-32).log" 2>&1' \
    "$tidy" "^$root/(app|bench|game|platform|tests|tools)/" "$out" || true

# One block per finding: its "file:line:col: warning: ..." line with the
# code and notes under it; a block already printed is dropped.
cat "$out"/*.log | awk '
  /^[^ ]+:[0-9]+:[0-9]+: (warning|error): / { flush(); key = $0 }
  /^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$/ { next }
  /^Suppressed [0-9]+ warnings/ || /^Use -header-filter/ { next }
  { block = block $0 "\n" }
  function flush() { if (key != "" && !(key in seen)) { seen[key] = 1; printf "%s", block; n++ } block = ""; key = "" }
  END { flush(); if (n) { printf "lint: %d finding(s)\n", n > "/dev/stderr"; exit 1 } }
'
echo "lint: clean (${#files[@]} files)" >&2
