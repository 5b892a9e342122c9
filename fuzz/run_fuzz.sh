#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time over its seed corpus, in a
# temporary directory; fails on any crash, leak or timeout.
# Usage: run_fuzz.sh FUZZER SEED-WRITER SECONDS [CHECKED-IN-CORPUS-DIR]
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3 kept=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/seeds" "$work/corpus"
"$seeds" "$work/seeds"
if [ -n "$kept" ] && [ -d "$kept" ]; then cp "$kept"/* "$work/seeds/" 2>/dev/null || true; fi
"$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$work/seeds"
