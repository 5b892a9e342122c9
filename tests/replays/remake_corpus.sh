#!/usr/bin/env bash
set -euo pipefail
# Records the stored replays anew (tests/replays/MODE-script.tvr), for a
# change of the rules version (src/core/rules_version.h): each mode's game of
# tests/scripts/MODE_replay.tvs through its level-up, played by tarvel-script,
# then ended by Esc, its results taken and a name entered for the table, as a
# player keeps a game. The format-1 files (format1-*.tvr) were kept by an
# older build and are never remade. Review the new files with tarvel-check
# and commit them with the change.
# Usage: remake_corpus.sh DIR-OF-BUILD   (with tarvel-script built)

if [[ $# -ne 1 ]]; then
  echo "usage: $0 DIR-OF-BUILD" >&2
  exit 2
fi
build=$(cd "$1" 2>/dev/null && pwd) || { echo "remake_corpus.sh: no directory $1" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../scripts
runner="$build/tools/tarvel-script"
[[ -x "$runner" ]] || { echo "remake_corpus.sh: no $runner; build tarvel-script" >&2; exit 2; }
game=$(sed -n 's/^TARVEL_GAME_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
game=${game:-$build/game}
[[ -d "$game/sprites" ]] || { echo "remake_corpus.sh: no game directory at $game" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-corpus.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A fresh game directory with the replays' settings.
lay_out() {
  mkdir -p "$1/data"
  for d in sprites Sprites sfx; do ln -s "$game/$d" "$1/$d"; done
  cp "$game/data/rants.txt" "$1/data/rants.txt"
  cp "$scripts/replay_options.ini" "$1/data/options.ini"
}

# The one replay a run kept, copied into the corpus.
keep() {
  local kept=("$1"/data/replays/*.tvr)
  [[ ${#kept[@]} -eq 1 && -f ${kept[0]} ]] || { echo "remake_corpus.sh: $2 kept no replay" >&2; exit 1; }
  cp "${kept[0]}" "$here/$2"
  echo "recorded $2 ($(basename "${kept[0]}"))"
}

for mode in arcade timetrial challenge; do
  run="$work/$mode-script"
  lay_out "$run"
  { grep -v '^end' "$scripts/${mode}_replay.tvs"
    printf '%s\n' 'wait 100' 'press Esc' 'wait 1500' 'press Esc' 'wait 1500' \
      'type "RECORDER\r"' 'wait 1000' 'press Esc' 'wait 1000' 'end'
  } >"$run/record.tvs"
  (cd "$run" && "$runner" record.tvs >out.txt 2>err.txt) || { cat "$run/err.txt" >&2; exit 1; }
  keep "$run" "$mode-script.tvr"
done

