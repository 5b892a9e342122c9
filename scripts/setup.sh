#!/usr/bin/env bash
# Installs the Debian packages a build needs, then configures and builds:
# for play only what the install lays out, for test everything.
# Usage: scripts/setup.sh play|test [packages|build]
#   (packages or build alone runs only that step)
#        scripts/setup.sh web|web-test|web-bench packages
#   (the packages of the page, of its tests and of its bench; web.sh builds it)
set -euo pipefail

kind=${1:?usage: scripts/setup.sh play|test [packages|build]}
step=${2:-both}
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev zlib1g-dev
          libmp3lame-dev libfreetype-dev fonts-dejavu-core)
if [[ $kind = web* ]]; then
  packages=(emscripten node-pako)
  command -v node > /dev/null || packages+=(nodejs)
  command -v npm > /dev/null || packages+=(npm)
  [ "$kind" = web ] || packages+=(chromium)
  [ "$kind" != web-bench ] || packages+=(xvfb)
fi
if [ "$kind" = test ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev libpixman-1-dev
             libpng-dev libspng-dev libstb-dev clang libclang-rt-14-dev
             xvfb xauth xdotool x11-utils x11-apps libx11-dev libxtst-dev libxfixes-dev gdb openbox
             clang-format clang-tidy cppcheck strace
             dpkg-dev lintian desktop-file-utils appstream man-db file)
fi

install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

build() {
  local options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo) targets=()
  if [ "$kind" = test ]; then
    options+=(-DTARVEL_WERROR=ON -DTARVEL_TESTS=ON -DTARVEL_BENCHMARKS=ON
              -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
  else
    options+=(-DTARVEL_WERROR=OFF -DTARVEL_TESTS=OFF -DTARVEL_BENCHMARKS=OFF)
    targets=(--target playable)
  fi
  cmake -S "$root" -B "$root/build" "${options[@]}"
  cmake --build "$root/build" --parallel "$(nproc)" "${targets[@]}"
}

case $kind in
  web | web-test | web-bench) [ "$step" = packages ] || { echo "the page builds with ./web.sh" >&2; exit 2; } ;;
esac
[ "$step" = build ] || install_packages
[ "$step" = packages ] || build
