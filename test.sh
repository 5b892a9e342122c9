#!/usr/bin/env bash
# Sets up what is missing, builds with warnings as errors, runs the static
# checks (formatting, cppcheck, clang-tidy) and every test; then the whole
# suite again under the sanitizers, and the fuzz targets.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc)
"$root/scripts/setup.sh" test
echo "== static checks"
"$root/scripts/static_checks.sh" format
"$root/scripts/static_checks.sh" cppcheck
"$root/scripts/static_checks.sh" tidy "$root/build"
echo "== tests"
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs" --timeout 300

echo "== tests under the sanitizers"
# The suite under AddressSanitizer (with its leak check) and UndefinedBehavior-
# Sanitizer, reusing the game directory the first build generated.
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVEL_SANITIZE=ON -DTARVEL_WERROR=ON -DTARVEL_TESTS=ON -DTARVEL_BENCHMARKS=OFF \
  -DTARVEL_GAME_DIR_FROM="$root/build/game" > /dev/null
cmake --build "$root/build-asan" --parallel "$jobs"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs" --timeout 600 -LE xvfb
# Programs on a real X server leak inside the X and GL libraries SDL loads,
# which keep no frame pointers, so their leaks cannot be told apart from ours;
# the same game code is leak-checked headless above.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs" --timeout 600 -L xvfb

echo "== fuzz targets"
# The fuzz targets, built with clang under the sanitizers, each for a short
# bounded run; clang-tidy reads them in this build, the only one that has them.
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DTARVEL_FUZZ=ON \
  -DTARVEL_TESTS=OFF -DTARVEL_BENCHMARKS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
cmake --build "$root/build-fuzz" --parallel "$jobs" --target fuzz_targets
"$root/scripts/static_checks.sh" tidy "$root/build-fuzz" fuzz
ctest --test-dir "$root/build-fuzz" --output-on-failure

echo "== the page in the browser"
# The game built for the web and played in headless Chromium (web.sh).
"$root/web.sh" test
