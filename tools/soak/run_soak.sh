#!/usr/bin/env bash
set -euo pipefail
# A bounded soak run under the sanitizers: prepares a scratch working directory
# from the build's game directory and plays MINUTES of virtual time with
# tarvel-soak; fails on a non-zero exit or on any sanitizer report.
# Usage: run_soak.sh DIR-OF-BUILD MINUTES [SEED]   (the build configured with TARVEL_SANITIZE=ON)

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: $0 DIR-OF-BUILD MINUTES [SEED]" >&2
  exit 2
fi
build=$(cd "$1" 2>/dev/null && pwd) || { echo "run_soak.sh: no directory $1" >&2; exit 2; }
minutes=$2
seed=${3:-3}  # a seed whose first minutes visit every screen and all three modes
soak="$build/tools/soak/tarvel-soak"
[[ -x "$soak" ]] || { echo "run_soak.sh: no $soak; build the target tarvel-soak" >&2; exit 2; }

# The game directory the build uses: its own, or the one it was pointed at.
game=$(sed -n 's/^TARVEL_GAME_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
game=${game:-$build/game}
[[ -d "$game/sprites" ]] || { echo "run_soak.sh: no game directory at $game" >&2; exit 2; }

# The pictures and sounds are only read; the settings and high scores are written.
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-soak.XXXXXX")
for d in sprites Sprites sfx; do ln -s "$game/$d" "$work/$d"; done
cp -r "$game/data" "$work/data"
rm -f "$work/data/highscore.dat"  # an empty table, whoever played in the game directory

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
