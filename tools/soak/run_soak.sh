#!/usr/bin/env bash
set -euo pipefail
# A bounded soak run under the sanitizers: lays out a scratch working directory
# from the build's game directory with tarvel-game-dir and plays MINUTES of
# virtual time with tarvel-soak; fails on a non-zero exit or on any sanitizer
# report.
# Usage: run_soak.sh DIR-OF-BUILD MINUTES [SEED]   (the build configured with TARVEL_SANITIZE=ON)

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: $0 DIR-OF-BUILD MINUTES [SEED]" >&2
  exit 2
fi
build=$(cd "$1" 2>/dev/null && pwd) || { echo "run_soak.sh: no directory $1" >&2; exit 2; }
minutes=$2
seed=${3:-3}  # a seed whose first minutes visit every screen and all three modes
soak="$build/tools/soak/tarvel-soak"
lay_out="$build/tools/tarvel-game-dir"
if [[ ! -x "$soak" || ! -x "$lay_out" ]]; then
  echo "run_soak.sh: no $soak or $lay_out; build the target tarvel-soak" >&2
  exit 2
fi

# The pictures and sounds are only read; the settings and high scores are
# written, starting from the defaults and an empty table.
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-soak.XXXXXX")
"$lay_out" "$work" || { rm -rf "$work"; exit 2; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# A hang that makes no platform call at all would never reach the driver's own checks.
limit=$(awk -v m="$minutes" 'BEGIN { printf "%d", 120 + m * 60 }')
status=0
timeout "$limit" "$soak" --seed "$seed" --virtual-minutes "$minutes" --dir "$work" \
  2>"$work/soak.err" | tee "$work/soak.out" || status=$?
cat "$work/soak.err" >&2

if [[ $status -ne 0 ]] || grep -qE "Sanitizer|runtime error" "$work/soak.err"; then
  echo "run_soak.sh: FAILED (exit status $status); the run's directory is kept: $work" >&2
  exit 1
fi
rm -rf "$work"
echo "run_soak.sh: passed, $minutes virtual minutes, seed $seed"
