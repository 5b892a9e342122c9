#!/usr/bin/env bash
# The installed launcher in each layout a player meets: the default prefix
# ~/.local with the player's directory under the same home, a /usr/local
# prefix whose launcher lands in games/, and an installed tree moved
# elsewhere. In each, the first start seeds the player's directory, a
# reinstall keeps what the player changed, a deleted directory gives a fresh
# player, and a directory an older install filled keeps its data while its
# copied folders go aside, and tarvel-check beside the launcher runs. Then
# the remarks that follow the install, the XDG data home, a read-only
# directory and the failures.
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

install_at() {
  cmake --install "$build" --prefix "$1" >/dev/null
}

run() {  # run LAUNCHER HOME [XDG_DATA_HOME]: prints the status; stderr goes to $work/err
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$2" ${3:+XDG_DATA_HOME="$3"} "$1" \
    2>"$work/err" || status=$?
  echo "$status"
}

# The launcher did its work and started the program, which stopped for want of a display.
start() {
  if [ "$(run "$@")" != 1 ] || ! grep -q "display" "$work/err"; then
    fail "the game did not start from $1: $(cat "$work/err")"
  fi
}

settings=$(printf -- '0,0,0.35,0,-1\r\n')

# keeps_player DIR WHEN: the changed settings and the scores are still there.
keeps_player() {
  [ "$(cat "$1/data/options.ini")" = "$settings" ] || fail "settings overwritten $2"
  [ "$(cat "$1/data/highscore.dat")" = scores ] || fail "scores overwritten $2"
}

# links_to_install DIR SHARE: every folder of pictures and sounds is a link into the install.
links_to_install() {
  local part
  for part in sprites Sprites sfx; do
    [ -L "$1/$part" ] || fail "$1/$part is not a link"
    [ "$(readlink -f "$1/$part")" = "$(readlink -f "$2/$part")" ] || fail "$part not linked to $2"
    [ -n "$(ls "$1/$part/")" ] || fail "$part in the install is empty"
  done
}

# seeded DIR SHARE: a fresh player's directory.
seeded() {
  links_to_install "$1" "$2"
  local file
  for file in options.ini rants.txt; do
    cmp -s "$1/data/$file" "$2/data/$file" || fail "data/$file not seeded"
  done
  cmp -s "$1/.shipped/rants.txt" "$2/data/rants.txt" || fail "no copy of the seeded remarks"
  [ -z "$(find "$1" -name '*.seed')" ] || fail "a seed copy was left behind"
}

# What today's ~/.local install left in the player's directory: copies of the
# folders, the data files, and a sprites.old and a file of the player's own.
old_layout() {  # old_layout DIR SHARE
  rm -rf "$1"
  mkdir -p "$1/data" "$1/sprites.old"
  cp -R "$2/sprites" "$2/Sprites" "$2/sfx" "$1/"
  printf 'mine' >"$1/sfx/mine.mp3"
  printf 'mine' >"$1/sprites.old/mine.png"
  printf '%s' "$settings" >"$1/data/options.ini"
  printf 'scores' >"$1/data/highscore.dat"
  cp "$2/data/rants.txt" "$1/data/rants.txt"
}

moved_aside() {  # moved_aside DIR SHARE
  diff -r "$2/sprites" "$1/sprites.old.2" >/dev/null || fail "sprites not moved to sprites.old.2"
  [ "$(cat "$1/sprites.old/mine.png")" = mine ] || fail "the player's sprites.old touched"
  diff -r "$2/Sprites" "$1/Sprites.old" >/dev/null || fail "Sprites not moved to Sprites.old"
  [ "$(cat "$1/sfx.old/mine.mp3")" = mine ] || fail "the player's file in sfx lost"
}

# name, where it is installed (~ the player's home, @ a scratch root), where it
# is moved to (- stays), the folder the launcher lands in.
layouts=(
  "home      ~/.local      -         bin"
  "usr-local @/usr/local   -         games"
  "moved     @/staged      @/moved   bin"
)
for row in "${layouts[@]}"; do
  read -r name installed moved launcher_dir <<<"$row"
  home=$work/$name/home
  root=$work/$name/root
  mkdir -p "$home" "$root"
  installed=${installed/#\~/$home}
  installed=${installed/#@/$root}
  moved=${moved/#@/$root}
  prefix=$installed
  [ "$moved" = - ] || prefix=$moved
  launcher=$prefix/$launcher_dir/tarvel
  share=$prefix/share/games/tarvel
  dir=$home/.local/share/tarvel

  install_at "$installed"
  entry=$installed/share/applications/tarvel.desktop
  grep -qxF "Exec=\"$installed/$launcher_dir/tarvel\"" "$entry" || fail "$name: $(grep Exec "$entry")"
  grep -qxF "Exec=\"$installed/$launcher_dir/tarvel\" --replay best" "$entry" ||
    fail "$name: no action to watch the best game: $(grep Exec "$entry")"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "$name: the desktop entry does not validate"
  else
    echo "note: desktop-file-validate is not installed; the entry was not validated" >&2
  fi
  if [ "$moved" != - ]; then
    # Started once before the move, so the links have to be renewed after it.
    start "$installed/$launcher_dir/tarvel" "$home"
    mv "$installed" "$moved"
  fi
  [ "$(find "$prefix" -name tarvel -type f | sort)" = "$(printf '%s\n' "$launcher" "$prefix/libexec/tarvel/tarvel" | sort)" ] ||
    fail "$name: the launcher is not (only) in $launcher_dir/: $(find "$prefix" -name tarvel -type f)"

  start "$launcher" "$home"
  seeded "$dir" "$share"
  # tarvel-check beside the launcher reaches its program, also in a moved tree.
  check=$prefix/$launcher_dir/tarvel-check
  [ "$(readlink -f "$check")" = "$(readlink -f "$prefix/libexec/tarvel/tarvel-check")" ] ||
    fail "$name: $check leads to $(readlink -f "$check")"
  env -u DISPLAY "$check" data "$dir" >"$work/check" 2>&1 || fail "$name: tarvel-check: $(cat "$work/check")"
  grep -qxF "data/options.ini: $(wc -c <"$dir/data/options.ini") bytes, 5 values" "$work/check" ||
    fail "$name: tarvel-check data: $(cat "$work/check")"
  # Options reach the program: with no game kept it says so, before any window.
  watched=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" "$launcher" --replay best \
    2>"$work/err" || watched=$?
  [ "$watched" = 1 ] && grep -q "no game has been kept yet" "$work/err" ||
    fail "$name: --replay best did not reach the program: $(cat "$work/err")"
  # A file named relative to where the launcher started is looked for there.
  watched=0
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" "$launcher" \
    --replay shared.tvr 2>"$work/err") || watched=$?
  [ "$watched" = 1 ] && grep -qF "tarvel: $work/shared.tvr: invalid replay" "$work/err" ||
    fail "$name: a relative replay was not looked for where the launcher started: $(cat "$work/err")"

  printf '%s' "$settings" >"$dir/data/options.ini"
  printf 'scores' >"$dir/data/highscore.dat"
  install_at "$prefix"
  keeps_player "$dir" "$name: by a reinstall"
  start "$launcher" "$home"
  keeps_player "$dir" "$name: by the start after a reinstall"
  links_to_install "$dir" "$share"

  rm -rf "$dir"
  start "$launcher" "$home"
  seeded "$dir" "$share"

  old_layout "$dir" "$share"
  start "$launcher" "$home"
  keeps_player "$dir" "$name: in an older layout"
  links_to_install "$dir" "$share"
  moved_aside "$dir" "$share"
  start "$launcher" "$home"
  [ "$(cd "$dir" && echo *.old*)" = "Sprites.old sfx.old sprites.old sprites.old.2" ] ||
    fail "$name: a second start moved more aside: $(cd "$dir" && echo *)"
done

# The remarks follow the install unless the player changed them. What the
# player has, the copy kept of what was seeded (- none), what the install
# ships; then what the player and the copy hold after a start.
rant_cases=(
  "old  old  new   new  new"  # seeded and untouched: the new remarks arrive
  "mine old  new   mine old"  # changed by the player: kept
  "new  -    new   new  new"  # an older layout's, as shipped: followed from now on
  "old  -    new   old  -"    # an older layout's, not as shipped: may be the player's
  "new  old  new   new  new"  # an update cut short after the player's file: the copy catches up
  "-    old  new   new  new"  # deleted by the player: seeded again
)
remarks() {  # remarks FILE TOKEN: writes the remarks named by TOKEN, or none for -
  rm -f "$1"
  [ "$2" = - ] || printf '%s remark\r\n' "$2" >"$1"
}
holds() {  # holds FILE TOKEN
  if [ "$2" = - ]; then [ ! -e "$1" ]; else [ "$(cat "$1")" = "$(printf '%s remark\r\n' "$2")" ]; fi
}
shipped_rants=$work/rants.txt
cp "$share/data/rants.txt" "$shipped_rants"
for row in "${rant_cases[@]}"; do
  read -r player copy ships player_after copy_after <<<"$row"
  remarks "$dir/data/rants.txt" "$player"
  remarks "$dir/.shipped/rants.txt" "$copy"
  remarks "$share/data/rants.txt" "$ships"
  start "$launcher" "$home"
  holds "$dir/data/rants.txt" "$player_after" || fail "remarks ($row): $(cat "$dir/data/rants.txt")"
  holds "$dir/.shipped/rants.txt" "$copy_after" || fail "copy of the remarks ($row)"
done
cp "$shipped_rants" "$share/data/rants.txt"

# XDG_DATA_HOME when absolute; a relative one is ignored.
start "$launcher" "$home" "$work/xdg"
[ -f "$work/xdg/tarvel/data/options.ini" ] || fail "XDG_DATA_HOME not used"
(cd "$work" && start "$launcher" "$home" "relative")
[ ! -e "$work/relative" ] || fail "a relative XDG_DATA_HOME was used"

# A read-only player's directory with its links in place still starts the
# game, and nothing in it changes, not even for the install's newer remarks
# over the player's untouched ones. As root, the player
# is the unprivileged user and the directory stays root's; otherwise it is
# made read-only.
listing() {  # every name in the player's directory, with each file's sum or each link's target
  (cd "$dir" && find . -printf '%p %y %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
remarks "$dir/data/rants.txt" old
remarks "$dir/.shipped/rants.txt" old
before=$(listing)
player=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod -R a-w "$dir"
fi
status=0
"${player[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" "$launcher" \
  2>"$work/err" || status=$?
[ "$(id -u)" -eq 0 ] || chmod -R u+w "$dir"
[ "$status" = 1 ] && grep -q "display" "$work/err" ||
  fail "a read-only directory with its links in place did not start: $(cat "$work/err")"
grep -qxF "tarvel: cannot write $dir/data/rants.txt" "$work/err" ||
  fail "the remarks that could not follow the install were not reported: $(cat "$work/err")"
[ "$(listing)" = "$before" ] || fail "the read-only directory changed"

# Settings kept in a dotfiles folder not made yet: the link is the player's
# and is not replaced by the shipped file.
rm "$dir/data/options.ini"
ln -s ../../dotfiles/tarvel/options.ini "$dir/data/options.ini"
start "$launcher" "$home"
[ "$(readlink "$dir/data/options.ini")" = ../../dotfiles/tarvel/options.ini ] ||
  fail "the player's link to the settings was replaced"

# A player's directory that is the install's own is refused before anything moves.
[ "$(run "$launcher" "$home" "$prefix/share/games")" = 1 ] || fail "set up inside the install"
grep -q "is the game's install" "$work/err" || fail "unclear message: $(cat "$work/err")"
if [ -L "$share/sprites" ] || [ -e "$share/sprites.old" ]; then
  fail "the install's pictures were moved"
fi

rm -rf "$share"
[ "$(run "$launcher" "$home")" = 1 ] || fail "the launcher ran without its share directory"
grep -q "the game's files are missing" "$work/err" || fail "unclear message: $(cat "$work/err")"
[ "$(cat "$dir/data/highscore.dat")" = scores ] || fail "scores touched by a failed start"
echo "launcher: all checks passed"
