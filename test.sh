#!/usr/bin/env bash
# Sets up what is missing, builds with warnings as errors, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" test
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" --timeout 300
