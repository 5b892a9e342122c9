#!/usr/bin/env bash
# Makes the screenshots of docs/screenshots with tarvel-script, from the
# scripts beside this file, in a working directory tarvel-game-dir lays out
# from the build's game directory.
# Usage: make_screenshots.sh BUILD-DIR OUT-DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
script=$build/tools/tarvel-script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/tools/tarvel-game-dir" "$work"
cd "$work"

for name in splash main-menu mode-menu options help results; do
  "$script" "$here/$name.tvs" > /dev/null
done
# A game steered into a run of 1 to 7 along the bottom row, then its bomb.
"$script" "$here/../../tests/scripts/game_run.tvs" > /dev/null
mv before.png play.png
mv bomb.png explosion.png
rm -f flash.png
# The table filled by five games' entries, the last one's screen kept.
while read -r score seconds name; do
  sed -e "s/@SCORE@/$score/" -e "s/@SECONDS@/$seconds/" -e "s/@NAME@/$name/" \
    "$here/high-score.tvs.in" > entry.tvs
  "$script" entry.tvs > /dev/null
done <<'TABLE'
2140 412 Mira
1870 365 Jonas
1230 184 Ada
760 151 Kei
420 98 Lotte
TABLE
mv ./*.png "$out/"
echo "screenshots written to $out"
