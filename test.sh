#!/usr/bin/env bash
# Sets up what is missing, builds with warnings as errors, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" test
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" --timeout 300

# The fuzz targets, built with clang under the sanitizers, each for a short bounded run.
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DTARVEL_FUZZ=ON \
  -DTARVEL_TESTS=OFF -DTARVEL_BENCHMARKS=OFF > /dev/null
cmake --build "$root/build-fuzz" --parallel "$(nproc)" --target fuzz_targets
ctest --test-dir "$root/build-fuzz" --output-on-failure
