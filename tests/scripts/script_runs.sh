# Sourced by the scripts that run tarvel-script over stored scripts in fresh
# game directories (regenerate_digests.sh, tests/replays/remake_corpus.sh).

# Sets build, runner (its tarvel-script) and game (the game directory it
# uses: its own, or the one it was pointed at) from the build directory;
# the caller's name starts each complaint.
find_build() {
  local name=$1
  build=$(cd "$2" 2>/dev/null && pwd) || { echo "$name: no directory $2" >&2; exit 2; }
  runner="$build/tools/tarvel-script"
  [[ -x "$runner" ]] || { echo "$name: no $runner; build tarvel-script" >&2; exit 2; }
  game=$(sed -n 's/^TARVEL_GAME_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
  game=${game:-$build/game}
  [[ -d "$game/sprites" ]] || { echo "$name: no game directory at $game" >&2; exit 2; }
}

# A fresh game directory at $1 with the stored replays' settings.
lay_out_run() {
  local scripts
  scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  mkdir -p "$1/data"
  for d in sprites Sprites sfx; do ln -s "$game/$d" "$1/$d"; done
  cp "$game/data/rants.txt" "$1/data/rants.txt"
  cp "$scripts/replay_options.ini" "$1/data/options.ini"
}
