#!/usr/bin/env bash
set -euo pipefail
# Records the stored replays anew (tests/replays/MODE-script.tvr), for a
# change of the rules version (src/core/rules_version.h): each mode's game of
# tests/scripts/MODE_replay.tvs through its level-up, played by tarvel-script,
# then ended by Esc, its results taken and a name entered for the table, as a
# player keeps a game. With --window, also the games played in the real
# window under Xvfb by the build's record_window_game (MODE-window.tvr), for
# the modes given after it (arcade, timetrial, challenge; all by default):
# played by sight, they take minutes and may fail, and each is remade alone.
# The format-1 files (format1-*.tvr) were kept by an older build and are
# never remade. Review the new files with tarvel-check and commit them with
# the change.
# Usage: remake_corpus.sh DIR-OF-BUILD [--window [MODE...]]   (tarvel-script built)

if [[ $# -lt 1 || ( $# -gt 1 && $2 != --window ) ]]; then
  echo "usage: $0 DIR-OF-BUILD [--window [MODE...]]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../scripts
source "$scripts/script_runs.sh"
find_build remake_corpus.sh "$1"

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-corpus.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The one replay a run kept, copied into the corpus.
keep() {
  local kept=("$1"/data/replays/*.tvr)
  [[ ${#kept[@]} -eq 1 && -f ${kept[0]} ]] || { echo "remake_corpus.sh: $2 kept no replay" >&2; exit 1; }
  cp "${kept[0]}" "$here/$2"
  echo "recorded $2 ($(basename "${kept[0]}"))"
}

for mode in arcade timetrial challenge; do
  run="$work/$mode-script"
  lay_out_run "$run"
  { grep -v '^end' "$scripts/${mode}_replay.tvs"
    printf '%s\n' 'wait 100' 'press Esc' 'wait 1500' 'press Esc' 'wait 1500' \
      'type "RECORDER\r"' 'wait 1000' 'press Esc' 'wait 1000' 'end'
  } >"$run/record.tvs"
  (cd "$run" && "$runner" record.tvs >out.txt 2>err.txt) || { cat "$run/err.txt" >&2; exit 1; }
  keep "$run" "$mode-script.tvr"
done


[[ $# -gt 1 ]] || exit 0
recorder="$build/tests/real_play/record_window_game"
[[ -x "$recorder" ]] || { echo "remake_corpus.sh: no $recorder; build it" >&2; exit 2; }
shift 2
modes=("$@")
[[ ${#modes[@]} -gt 0 ]] || modes=(arcade timetrial challenge)
for mode in "${modes[@]}"; do
  case $mode in
    arcade) number=1 ;; timetrial) number=2 ;; challenge) number=3 ;;
    *) echo "remake_corpus.sh: no mode $mode" >&2; exit 2 ;;
  esac
  run="$work/$mode-window"
  lay_out_run "$run"
  TARVEL_RECORD_DIR=$run TARVEL_RECORD_MODE=$number bash "$here/../xvfb_run.sh" "$recorder" ||
    { cat "$run/game.err" >&2; exit 1; }
  keep "$run" "$mode-window.tvr"
done
