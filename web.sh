#!/usr/bin/env bash
# The game as a web page. From a clone:
#   ./web.sh          builds the page into build-web/site/
#   ./web.sh serve    serves that folder on 127.0.0.1 (port 8000, or the next argument)
#   ./web.sh test     builds it and runs its tests in headless Chromium
#   ./web.sh bench    builds it and prints its figures from headless Chromium,
#                     the idle main menu's CPU beside the native game's window's
# It installs the Debian packages it needs through apt-get when run as root
# (otherwise it prints the apt-get line to run), and takes the pictures from
# the native asset generator's build/game, building that first if missing.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
command=${1:-build}
site=$root/build-web/site
# Emscripten's JavaScript tools need Debian's node modules (acorn) on the path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The native build's game directory, and with it for the tests the programs
# that make the screenshots the page is compared with.
native() {
  local targets=(game_dir "$@")
  if [ ! -f "$root/build/CMakeCache.txt" ]; then
    "$root/scripts/setup.sh" play packages
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  fi
  cmake --build "$root/build" --parallel "$(nproc)" --target "${targets[@]}"
}

build() {
  emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARVEL_WERROR=ON -DTARVEL_WEB_GAME_DIR="$root/build/game" > /dev/null
  cmake --build "$root/build-web" --parallel "$(nproc)"
  echo "the page is in $site ($(find "$site" -type f | wc -l) files, $(du -sb "$site" | cut -f1) bytes)"
}

run_tests() {
  local shots=$root/build-web/shots
  (cd "$root/web/tests" && npm ci --no-audit --no-fund --loglevel=error)
  rm -rf "$shots" && mkdir -p "$shots"
  cmake --build "$root/build-web" --parallel "$(nproc)" --target tarvel_web_unit
  TARVEL_WEB_SITE=$site TARVEL_WEB_UNIT=$root/build-web/unit TARVEL_NATIVE_BUILD=$root/build \
    TARVEL_WEB_SHOTS=$shots \
    TARVEL_CHROMIUM=$(command -v chromium) node --test "$root"/web/tests/*.test.mjs
  echo "the page's pictures from the tests are in $shots"
}

packages() {
  "$root/scripts/setup.sh" "$1" packages
}

case $command in
  build)
    packages web
    native
    build
    ;;
  serve)
    packages web
    [ -f "$site/tarvel.wasm" ] || { native && build; }
    exec node "$root/web/serve.mjs" "$site" "${2:-8000}"
    ;;
  test)
    packages web-test
    native tarvel-script tarvel-game-dir
    build
    run_tests
    ;;
  bench)
    packages web-bench
    native tarvel
    build
    (cd "$root/web/tests" && npm ci --no-audit --no-fund --loglevel=error)
    TARVEL_WEB_SITE=$site TARVEL_NATIVE_BUILD=$root/build TARVEL_CHROMIUM=$(command -v chromium) \
      node "$root/web/bench.mjs"
    ;;
  *)
    echo "usage: ./web.sh [build|serve [PORT]|test|bench]" >&2
    exit 2
    ;;
esac
