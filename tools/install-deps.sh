#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run.
# Uses sudo when not root; does nothing for packages already present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libboost-dev libglm-dev nlohmann-json3-dev libtweeny-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri fonts-wqy-microhei
  # tools/fuzz.sh
  clang libclang-rt-14-dev
  libimgui-dev
  # tools/lint.sh
  clang-tidy
  # tools/bench.sh and the benchmarks that start the game in a window
  jq xvfb xauth xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
