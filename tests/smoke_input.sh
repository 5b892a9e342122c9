#!/bin/bash
# Drives platform_probe's real window with xdotool and checks, line by line,
# what the screen layer reported of keys, text, mouse and the close button;
# reads the drawn picture back from the window with xwd; and ends a second
# probe with SIGTERM.
# Usage (under xvfb_run.sh): smoke_input.sh PLATFORM_PROBE X_CLOSE
set -u

probe=$1
x_close=$2
work=$(mktemp -d)
out=$work/out
probe_pid=
cover_pid=
mark=0
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  [ -n "$cover_pid" ] && kill "$cover_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- probe stdout ---" >&2
  cat "$out" >&2
  echo "--- probe stderr ---" >&2
  cat "$work/err" >&2
  exit 1
}

# Runs an action; expect then looks only at what the probe printed after it.
send() {
  mark=$(wc -l <"$out")
  "$@" || fail "'$*' failed"
}

seen_since_mark() {
  tail -n +"$((mark + 1))" "$out" | grep -qxF -- "$1"
}

expect() {
  local line=$1 what=$2
  for _ in $(seq 500); do
    seen_since_mark "$line" && return
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.02
  done
  seen_since_mark "$line" || fail "$what: expected '$line'"
}

# Holds KEY down and up, expecting set-1 SCANCODE held then released, and the
# key-buffer ENTRY (hex) if one is given.
press() {
  local key=$1 scancode=$2 entry=${3:-}
  send xdotool keydown "$key"
  expect "held $scancode" "$key held"
  [ -n "$entry" ] && expect "key $entry" "$key in the key buffer"
  send xdotool keyup "$key"
  expect "released $scancode" "$key released"
}

type_text() {
  send env LC_ALL=C.UTF-8 xdotool type --delay 100 "$1"
}

# xdotool types a character missing from the keymap by binding it to a spare
# key only for the moment of the press; a reader that looks the key up late
# finds nothing there. So such a character gets a few tries.
type_until() {
  local text=$1 line=$2 what=$3
  for _ in 1 2 3; do
    type_text "$text"
    for _ in $(seq 100); do
      seen_since_mark "$line" && return
      sleep 0.02
    done
  done
  fail "$what: expected '$line'"
}

# Prints the colours (rrggbb) at the given X,Y points of the window, read back
# with xwd (24-bit TrueColor, as Xvfb runs here).
colours_at() {
  local dump=$work/window.xwd header_size byte_order bytes_per_line colours point
  local -a b
  xwd -silent -id "$wid" >"$dump" 2>/dev/null || return 1
  read -r header_size _ _ _ _ _ _ byte_order _ _ _ _ bytes_per_line _ _ _ _ _ _ colours \
    < <(od -An -tu4 --endian=big -w80 -N 80 "$dump")
  for point in "$@"; do
    local x=${point%,*} y=${point#*,}
    read -r -a b < <(od -An -tu1 -j $((header_size + colours * 12 + y * bytes_per_line + x * 4)) \
      -N 4 "$dump")
    if [ "$byte_order" -eq 0 ]; then
      printf '%02x%02x%02x ' "${b[2]}" "${b[1]}" "${b[0]}"
    else
      printf '%02x%02x%02x ' "${b[1]}" "${b[2]}" "${b[3]}"
    fi
  done
}

# Both ends of the upper band, between the bands, and the lower band.
picture() { colours_at 5,110 634,119 320,200 320,310; }

# The bands the probe drew: rows 100-119 ff8040 (copied with a zero alpha
# byte), black between, rows 300-319 2080c0.
bands="ff8040 ff8040 000000 2080c0 "

expect_bands() {
  local got='' last=''
  for _ in $(seq 100); do
    got=$(picture) && last=$got
    [ "$got" = "$bands" ] && return
    sleep 0.05
  done
  fail "$1: the window shows '$last', not '$bands'"
}

wait_for_window() {
  wid=
  for _ in $(seq 500); do
    wid=$(xdotool search --name '^platform probe$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && return
    kill -0 "$probe_pid" 2>/dev/null || fail "the probe ended before its window appeared"
    sleep 0.02
  done
  fail "no window titled 'platform probe'"
}

# Waits for the probe to end and sets status to its exit status, or to nothing.
wait_for_probe() {
  status=
  for _ in $(seq 500); do
    if ! kill -0 "$probe_pid" 2>/dev/null; then
      wait "$probe_pid"
      status=$?
      probe_pid=
      return
    fi
    sleep 0.02
  done
}

"$probe" >"$out" 2>"$work/err" &
probe_pid=$!
wait_for_window

# There is no window manager: focus the window directly, then point into it.
send timeout 10 xdotool windowfocus --sync "$wid"
send xdotool mousemove --window "$wid" 100 50
expect "mouse 100 50 0" "pointer at (100, 50) of the focused window"

expect_bands "after the first refresh"

# Cover the window with another and take it away: the window must draw its
# picture again, with nothing changed in the frame.
read -r left top < <(xwininfo -id "$wid" |
  awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {print x, $NF}')
xev -geometry "640x480+$left+$top" >/dev/null 2>&1 &
cover_pid=$!
covered=
for _ in $(seq 100); do
  got=$(picture) && [ "$got" != "$bands" ] && covered=yes && break
  sleep 0.05
done
[ -n "$covered" ] || fail "could not cover the window"
send kill "$cover_pid"
wait "$cover_pid" 2>/dev/null
cover_pid=
expect_bands "after being uncovered"
expect "mouse 100 50 0" "pointer back over the uncovered window"

# A held cursor key repeats into the key buffer but stays one press.
send xdotool keydown Left
expect "held 75" "Left held"
for _ in $(seq 500); do
  [ "$(grep -cxF 'key ff4b' "$out")" -ge 3 ] && break
  sleep 0.02
done
[ "$(grep -cxF 'key ff4b' "$out")" -ge 3 ] || fail "holding Left did not repeat into the key buffer"
seen_since_mark "released 75" && fail "a repeat of Left read as a release"
send xdotool keyup Left
expect "released 75" "Left released"

press a 30 61
press Escape 1 1b
press F12 88 ff58
press KP_Enter 28 0d
press Home 71 ff47
press Control_R 29
# The keypad doubles as the cursor block; with Num Lock on it types digits.
press Num_Lock 69
press KP_Home 71 37
press Num_Lock 69
press KP_Home 71 ff47

# Typed text arrives as Latin-1 characters; anything beyond is dropped (the
# final check of the whole key buffer shows nothing came of the euro sign).
type_until é "key e9" "typed e-acute"
type_text €
type_text b
expect "key 62" "typed b"

# Events that queue while the program sleeps are all taken by the first input
# call after it: that one call finds all three typed keys, not just the first.
send xdotool key F12
expect "asleep" "F12 put the probe to sleep"
send xdotool type --delay 100 xyz
expect "queued 78 2" "one input call after the sleep took every queued key"

send xdotool mousedown 1
expect "mouse 100 50 1" "left button down"
send xdotool mouseup 1
expect "mouse 100 50 0" "left button up"
send xdotool mousedown 3
expect "mouse 100 50 2" "right button down"
send xdotool mouseup 3
expect "mouse 100 50 0" "right button up"
send xdotool click 4
expect "wheel 1" "wheel turned up"
send xdotool click 5
expect "wheel 0" "wheel turned down"
send xdotool mousemove --window "$wid" 300 200
expect "mouse 300 200 0" "pointer moved to (300, 200)"

# Away from the pointer or the focus, the layer reports no mouse at all.
send xdotool mousemove 2 2
expect "mouse -1 -1 -1" "pointer outside the window"
send xdotool mousemove --window "$wid" 300 200
expect "mouse 300 200 0" "pointer back in the window"
send timeout 10 xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ {print $4}')"
expect "mouse -1 -1 -1" "focus moved to the root window"
send timeout 10 xdotool windowfocus --sync "$wid"
expect "mouse 300 200 0" "focus back on the window"

# F11 and Alt+Enter switch the window to fullscreen and back (without a window
# manager it may stay fullscreen, so this comes after the pointer checks): they
# never reach the held keys or the key buffer, while the Ctrl after them does.
from=$(wc -l <"$out")
send xdotool key F11
sleep 0.5
xdotool key F11 alt+Return
sleep 0.5
xdotool key alt+Return
press Control_R 29
if tail -n +"$((from + 1))" "$out" | grep -qE '^(held|released) (87|28)$|^key (ff57|0d)$'; then
  fail "F11 or Alt+Enter reached the game"
fi

# The close button only asks; the window stays and keeps taking keys.
send "$x_close" "$wid"
expect "key ff6b" "close request"
xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable' ||
  fail "the window went away after the close request"
send xdotool key q
expect "key 71" "q after the close request"

wait_for_probe
[ -n "$status" ] || fail "the probe did not end after the key that followed the close request"
[ "$status" -eq 0 ] || fail "the probe exited with status $status"

# The whole key buffer in order, the repeats of the held Left key as one (the
# x after F12 was read by the call after the sleep).
keys=$(awk '$1 == "key" && !($2 == "ff4b" && last == "ff4b") {printf "%s ", $2}
  $1 == "key" {last = $2}' "$out")
[ "$keys" = "ff4b 61 1b ff58 0d ff47 37 ff47 e9 62 ff58 79 7a ff6b 71 " ] ||
  fail "key buffer held '$keys'; nothing else should have been added"

# SIGTERM ends the program outright; it must not become a quit event that the
# program, waiting for keys, would never act on.
"$probe" >"$out" 2>"$work/err" &
probe_pid=$!
wait_for_window
kill -TERM "$probe_pid"
wait_for_probe
[ "$status" = 143 ] || fail "after SIGTERM the probe ended with status '$status', not 143"
echo "PASS: picture, keys, text, mouse, close request and SIGTERM handled as expected"
