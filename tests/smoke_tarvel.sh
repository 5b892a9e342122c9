#!/bin/bash
# Smoke tests of the real tarvel binary.
#   smoke_tarvel.sh window TARVEL      (under xvfb_run.sh) the titled 640 x 480
#                                      window is up while it runs, and it exits 0
#   smoke_tarvel.sh no-display TARVEL  without a display it fails with one line
#                                      on stderr and status 1
#
# Start-up opens the window and ends within milliseconds, too briefly to catch
# by polling. So the window test runs tarvel under gdb, stopped as it destroys
# its window, and looks at the window while it is held there.
set -u

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
title='Tarvel! v1.0 by Omrin'

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs inside gdb's `shell` while tarvel is stopped; writes "ok" to $1 if the
# window passes.
inspect_window() {
  local verdict=$1 id geometry name hints state
  id=$(xdotool search --name "^${title//./\\.}\$" | head -n 1)
  [ -n "$id" ] || { echo "no window titled '$title'" >"$verdict"; return; }
  name=$(xprop -id "$id" _NET_WM_NAME)
  geometry=$(xwininfo -id "$id")
  hints=$(xprop -id "$id" WM_NORMAL_HINTS)
  state=$(xprop -id "$id" _NET_WM_STATE)
  if [ "$name" != "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ]; then
    echo "title is not exactly '$title': $name" >"$verdict"
  elif ! grep -q 'Width: 640$' <<<"$geometry" || ! grep -q 'Height: 480$' <<<"$geometry"; then
    echo "window is not 640 x 480: $geometry" >"$verdict"
  elif ! grep -q 'Map State: IsViewable' <<<"$geometry"; then
    echo "window is not shown: $geometry" >"$verdict"
  elif ! grep -q 'minimum size: 640 by 480' <<<"$hints" ||
    ! grep -q 'maximum size: 640 by 480' <<<"$hints"; then
    echo "window is resizable: $hints" >"$verdict"
  elif grep -q FULLSCREEN <<<"$state"; then
    echo "window asks to be full screen: $state" >"$verdict"
  else
    echo ok >"$verdict"
  fi
}

check_window() {
  local tarvel=$1 status
  command -v gdb >/dev/null || fail "gdb is needed to hold tarvel while its window is up"
  echo "tarvel never came to destroy its window" >"$work/verdict"
  cat >"$work/hold.gdb" <<EOF
set breakpoint pending on
break SDL_DestroyWindow
commands
  silent
  shell bash '$0' inspect '$work/verdict'
  delete
  continue
end
run
quit \$_exitcode
EOF
  gdb -q -batch -nx -x "$work/hold.gdb" --args "$tarvel" >"$work/gdb.log" 2>&1
  status=$?
  if [ "$(cat "$work/verdict")" != ok ]; then
    cat "$work/gdb.log" >&2
    fail "$(cat "$work/verdict")"
  fi
  if [ "$status" -ne 0 ]; then
    cat "$work/gdb.log" >&2
    fail "tarvel did not exit with status 0 (gdb reports $status)"
  fi
  echo "PASS: window '$title' 640 x 480 seen; tarvel exited 0"
}

check_no_display() {
  local tarvel=$1 status lines
  env -u DISPLAY -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "$tarvel" >"$work/out" 2>"$work/err"
  status=$?
  lines=$(wc -l <"$work/err")
  [ "$status" -eq 1 ] || fail "without a display tarvel exited $status, not 1"
  if [ "$lines" -ne 1 ] || ! grep -qE '^tarvel: .+' "$work/err"; then
    fail "expected one line 'tarvel: <reason>' on stderr, got $lines: $(cat "$work/err")"
  fi
  [ -s "$work/out" ] && fail "unexpected stdout: $(cat "$work/out")"
  echo "PASS: without a display: status 1, stderr: $(cat "$work/err")"

  # The x11 default must leave the environment free to choose another driver.
  env -u DISPLAY SDL_VIDEODRIVER=dummy "$tarvel" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "SDL_VIDEODRIVER=dummy did not take effect: status $status, $(cat "$work/err")"
  echo "PASS: SDL_VIDEODRIVER=dummy overrides the x11 default"
}

case "${1:-}" in
  window) check_window "$2" ;;
  no-display) check_no_display "$2" ;;
  inspect) inspect_window "$2" ;;
  *) fail "usage: smoke_tarvel.sh window|no-display TARVEL" ;;
esac
