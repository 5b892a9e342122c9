#!/usr/bin/env bash
# Runs every benchmark, then repeats each ratio that has a goal in one table,
# each under the name of its image set or benchmark, so a regression shows.
# Usage: summary.sh BLIT-BENCH PNG-BENCH SPIRAL-BENCH
set -euo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for bench in "$@"; do
  echo "== $(basename "$bench")" | tee -a "$log"
  "$bench" | tee -a "$log"
done
echo
echo "== every ratio with a goal"
awk '
  /^== /                  { section = $2 }
  /^[^ ][^:]*: [0-9]+ file/ { section = substr($0, 1, index($0, ":") - 1) }
  /(PASS|MISS)/           { line = $0; sub(/^ +/, "", line); printf "%-26s %s\n", section, line;
                            if (/MISS/) missed++; else passed++ }
  END                     { printf "%d pass, %d miss\n", passed, missed }
' "$log"
