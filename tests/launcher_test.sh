#!/usr/bin/env bash
# The installed launcher in a temporary home: the first run seeds the
# player's directory, a second keeps what the player has, a relative
# XDG_DATA_HOME is ignored, and a missing share directory is explained.
# Without a display the program itself stops at once (status 1), which is
# enough to see what the launcher laid out before starting it.
# Usage: launcher_test.sh BUILD-DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
launcher=$work/prefix/bin/tarvel
share=$work/prefix/share/tarvel

run() {  # run HOME [XDG_DATA_HOME]: prints the status; stderr goes to $work/err
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$1" ${2:+XDG_DATA_HOME="$2"} "$launcher" \
    2>"$work/err" || status=$?
  echo "$status"
}

home=$work/home
mkdir "$home"
[ "$(run "$home")" = 1 ] || fail "the program did not stop for want of a display"
grep -q "display" "$work/err" || fail "unexpected message: $(cat "$work/err")"
dir=$home/.local/share/tarvel
for part in sprites Sprites sfx; do
  [ "$(readlink -f "$dir/$part")" = "$(readlink -f "$share/$part")" ] || fail "$part not linked"
done
for file in options.ini rants.txt; do
  cmp -s "$dir/data/$file" "$share/data/$file" || fail "data/$file not seeded"
done
[ -z "$(find "$dir/data" -name '*.seed')" ] || fail "a seed copy was left behind"

# What the player changed or earned survives the next start.
printf -- '0,0,0.35,0,-1\r\n' >"$dir/data/options.ini"
printf 'scores' >"$dir/data/highscore.dat"
rm "$dir/data/rants.txt"
run "$home" >/dev/null
[ "$(cat "$dir/data/options.ini")" = "$(printf -- '0,0,0.35,0,-1\r\n')" ] || fail "settings overwritten"
[ "$(cat "$dir/data/highscore.dat")" = scores ] || fail "scores overwritten"
cmp -s "$dir/data/rants.txt" "$share/data/rants.txt" || fail "a missing default not restored"

# XDG_DATA_HOME when absolute; a relative one is ignored.
run "$home" "$work/xdg" >/dev/null
[ -f "$work/xdg/tarvel/data/options.ini" ] || fail "XDG_DATA_HOME not used"
(cd "$work" && run "$home" "relative" >/dev/null)
[ ! -e "$work/relative" ] || fail "a relative XDG_DATA_HOME was used"

rm -rf "$share"
[ "$(run "$home")" = 1 ] || fail "the launcher ran without its share directory"
grep -q "the game's files are missing" "$work/err" || fail "unclear message: $(cat "$work/err")"
[ "$(cat "$dir/data/highscore.dat")" = scores ] || fail "scores touched by a failed start"
echo "launcher: all checks passed"
