#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time over its seeds, in a temporary
# directory; fails on any crash, sanitizer report, leak or timeout, and leaves
# the input that caused it in the working directory. The seeds are the files
# of the checked-in corpus directory (if it exists) and those that the seed
# command, given the seed directory as its last argument, writes.
# Usage: run_fuzz.sh FUZZER SECONDS CORPUS-DIR [SEED-COMMAND [ARG...]]
set -euo pipefail
fuzzer=$1 seconds=$2 kept=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/seeds" "$work/corpus"
if [ $# -gt 0 ]; then "$@" "$work/seeds"; fi
if [ -d "$kept" ]; then find "$kept" -maxdepth 1 -type f -exec cp {} "$work/seeds/" \;; fi
"$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$PWD/$(basename "$fuzzer")-" "$work/corpus" "$work/seeds"
