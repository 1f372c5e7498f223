#!/usr/bin/env bash
# The browser build, one command each:
#   tools/web.sh          install what it needs from Debian, build into build/web
#   tools/web.sh serve    serve build/web on http://localhost:8080 (PORT=...)
#   tools/web.sh test     the wasm demo under node and the browser test (build first)
#
# Found on Debian 12 with emscripten 3.1.6 and node 20, each handled here:
#   - NODE_PATH=/usr/share/nodejs, or emcc cannot find `acorn`;
#   - -sMINIFY_HTML=0 (cmake/WebApp.cmake), or the .html step fails in htmlmin;
#   - node runs the wasm only with --no-experimental-fetch;
#   - there is no SDL2 port (-sUSE_SDL=2 fails on the frozen cache), so the
#     backend (platform/backend/web) uses html5.h.
set -euo pipefail
cd "$(dirname "$0")/.."

export NODE_PATH=/usr/share/nodejs
dir=build/web

install_deps() {
  tools/install-deps.sh
  local packages=(emscripten chromium fonttools)
  # node may come with its own npm, outside Debian's packages.
  command -v npm >/dev/null || packages+=(npm)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  install_deps
  # Size over speed: the page is downloaded on every first visit.
  emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DTANGLO_TESTS=OFF -DTANGLO_BENCH=OFF -DTANGLO_WERROR="${TANGLO_WERROR:-OFF}" >/dev/null
  ninja -C "$dir" ${TANGLO_JOBS:+-j "$TANGLO_JOBS"} ${TANGLO_KEEP_GOING:+-k 0} tanglo tanglo-sim >&2
  sizes
  echo "$dir"
}

# What a first visit downloads, raw and gzipped.
sizes() {
  local total=0
  for f in tanglo.html tanglo.js tanglo.wasm tanglo.data fonts/TangloText.ttf; do
    [ -f "$dir/$f" ] || continue
    local raw gz
    raw=$(stat -c %s "$dir/$f")
    gz=$(gzip -9 -c "$dir/$f" | wc -c)
    [ "$f" = fonts/TangloText.ttf ] || total=$((total + gz))
    printf '%-22s %9d bytes, %9d gzipped\n' "$f" "$raw" "$gz" >&2
  done
  printf 'first load (gzip)       %9d bytes (the font is inside tanglo.data)\n' "$total" >&2
}

serve() {
  [ -f "$dir/tanglo.html" ] || { echo "no $dir/tanglo.html: run tools/web.sh first" >&2; exit 1; }
  exec python3 tools/web/serve.py "$dir" --port "${PORT:-8080}" ${HOST:+--host "$HOST"}
}

run_tests() {
  [ -f "$dir/tanglo.html" ] || { echo "no $dir/tanglo.html: run tools/web.sh first" >&2; exit 1; }
  echo "== the wasm demo under node: every shipped board with its stored solution" >&2
  local wasm_demo
  wasm_demo=$(node --no-experimental-fetch "$dir/tanglo-sim.js" demo) || {
    echo "$wasm_demo"
    echo "the wasm demo did not win every board" >&2
    exit 1
  }
  echo "$wasm_demo" | tail -n 1
  # The same rules in the browser: frame for frame what the native sim plays.
  if [ -x build/release/tanglo-sim ]; then
    if ! diff <(build/release/tanglo-sim demo) <(echo "$wasm_demo") >&2; then
      echo "the wasm demo played differently from build/release/tanglo-sim (above)" >&2
      exit 1
    fi
    echo "frame for frame the same as build/release/tanglo-sim" >&2
  fi
  echo "== the browser test" >&2
  (cd tests/web && [ -d node_modules/puppeteer-core ] || PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  node tests/web/browser-test.mjs "$dir"
}

case "${1:-build}" in
  build) build ;;
  serve) serve ;;
  test) run_tests ;;
  sizes) sizes ;;
  *) echo "usage: tools/web.sh [build | serve | test | sizes]" >&2; exit 2 ;;
esac
