#!/usr/bin/env bash
# The Debian package built from this build's install rules: its name and
# control fields, its files, what Debian's own checkers say of it (lintian
# errors fail), and its launcher started from the unpacked tree with a
# scratch home and no display.
# Usage: package_test.sh BUILD-DIR VERSION GAME-DIR
set -euo pipefail
build=$1
version=$2
game=$3
sizes=(16 24 32 48 64 128 256)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$work/out/tarvel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tarvel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# A summary line and a long description under it.
[ "$(field Description | wc -l)" -gt 2 ] || fail "Description: $(field Description)"
depends=$(field Depends)
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 zlib1g; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done
[[ "$depends" != *-dev* ]] || fail "Depends names a development package: $depends"

# Every file, and nothing but these: the game directory as the build made it
# (without a player's scores), the launcher on Debian's PATH, the program,
# and what desktops, AppStream, man and Debian's tools read.
expected=$work/expected
{
  (cd "$game" && find sprites Sprites sfx -type f) | sed 's|^|usr/share/games/tarvel/|'
  printf 'usr/share/games/tarvel/data/%s\n' options.ini rants.txt
  printf '%s\n' usr/games/tarvel usr/libexec/tarvel/tarvel usr/share/applications/tarvel.desktop \
    usr/share/metainfo/io.github.tarvel.Tarvel.metainfo.xml usr/share/man/man6/tarvel.6.gz \
    usr/share/doc/tarvel/copyright usr/share/doc/tarvel/changelog.gz \
    usr/games/tarvel-check usr/libexec/tarvel/tarvel-check usr/share/man/man6/tarvel-check.6.gz
  for size in "${sizes[@]}"; do
    echo "usr/share/icons/hicolor/${size}x$size/apps/tarvel.png"
  done
} | sort >"$expected"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$work/files"
diff "$expected" "$work/files" >"$work/files.diff" || fail "the package's files (< missing, > extra):
$(cat "$work/files.diff")"

root=$work/root
dpkg-deb -x "$deb" "$root"
root=$(readlink -f "$root")
for size in "${sizes[@]}"; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/tarvel.png
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "icon: $(file "$icon")"
done
entry=$root/usr/share/applications/tarvel.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qxF 'Exec="/usr/games/tarvel"' "$entry" || fail "desktop entry: $(grep Exec "$entry")"
metainfo=$root/usr/share/metainfo/io.github.tarvel.Tarvel.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# What software centres show and filter by, which the validator does not demand.
for tag in '<launchable type="desktop-id">tarvel.desktop</launchable>' '<content_rating type="oars-1.1"/>' \
  '<control>keyboard</control>' '<control>pointing</control>' '<screenshot type="default">'; do
  grep -qF "$tag" "$metainfo" || fail "the metainfo lacks $tag"
done
for page in tarvel tarvel-check; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/$page.6.gz" \
    2>"$work/man.err" >"$work/$page.txt" || fail "man $page: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || fail "man $page warns: $(cat "$work/man.err")"
done
grep -q 'tarvel-check(6)' "$work/tarvel.txt" || fail "tarvel(6) does not point to tarvel-check(6)"

# tarvel-check beside the launcher, a relative link to the program in
# libexec, so that whoever is sent a replay can check it.
check=$root/usr/games/tarvel-check
[ -L "$check" ] && [ "$(readlink "$check")" = ../libexec/tarvel/tarvel-check ] ||
  fail "usr/games/tarvel-check is not a link to ../libexec/tarvel/tarvel-check"
file "$root/usr/libexec/tarvel/tarvel-check" | grep -q 'ELF.*executable' ||
  fail "tarvel-check: $(file "$root/usr/libexec/tarvel/tarvel-check")"

lintian --fail-on error "$deb" || fail "lintian reports errors"

# The unpacked launcher finds the rest of the tree relative to itself: it
# lays out the player's directory, then the program stops for want of a display.
home=$work/home
mkdir "$home"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" "$root/usr/games/tarvel" \
  >"$work/out.txt" 2>"$work/err.txt" || status=$?
[ "$status" = 1 ] || fail "the launcher exited with $status"
[ "$(wc -l <"$work/err.txt")" = 1 ] && grep -q display "$work/err.txt" ||
  fail "not one line about the display: $(cat "$work/err.txt")"
[ ! -s "$work/out.txt" ] || fail "output on stdout: $(cat "$work/out.txt")"
dir=$home/.local/share/tarvel
for part in sprites Sprites sfx; do
  [ "$(readlink -f "$dir/$part")" = "$root/usr/share/games/tarvel/$part" ] ||
    fail "$part is not linked into the package: $(readlink "$dir/$part")"
done
for data in options.ini rants.txt; do
  cmp -s "$dir/data/$data" "$root/usr/share/games/tarvel/data/$data" || fail "data/$data not seeded"
done
# The unpacked tarvel-check runs, without a display, on the player's directory.
env -u DISPLAY -u WAYLAND_DISPLAY "$check" data "$dir" >"$work/check.txt" 2>&1 ||
  fail "tarvel-check data: $(cat "$work/check.txt")"
grep -qxF 'data/highscore.dat: missing, every rank empty' "$work/check.txt" ||
  fail "tarvel-check data: $(cat "$work/check.txt")"
echo "package: all checks passed"
