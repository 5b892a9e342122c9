#!/bin/bash
# Smoke tests of the real tarvel binary.
#   smoke_tarvel.sh window TARVEL X_CLOSE TARVEL_GAME_DIR
#                                      (under xvfb_run.sh) the titled 640 x 480
#                                      window (scale 1 on a 1024 x 768 screen,
#                                      resizable) comes up and stays up in the main
#                                      menu; its close button ends tarvel with 0.
#                                      It runs in a working directory that
#                                      tarvel-game-dir (TARVEL_GAME_DIR) lays out.
#   smoke_tarvel.sh no-display TARVEL  without a display it fails with one line
#                                      on stderr and status 1
#   smoke_tarvel.sh sound TARVEL X_CLOSE TARVEL_GAME_DIR
#                                      (under xvfb_run.sh) with no sound device
#                                      tarvel says so in one line of its own on
#                                      stderr and plays on; with one, it says nothing
set -u

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
title='Tarvel! v1.0 by Omrin'

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Writes "ok" to $1 if the window passes.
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
  elif grep -q 'maximum size: 640 by 480' <<<"$hints"; then
    echo "window cannot be resized: $hints" >"$verdict"
  elif grep -q FULLSCREEN <<<"$state"; then
    echo "window asks to be full screen: $state" >"$verdict"
  else
    echo ok >"$verdict"
  fi
}

# Starts tarvel in a laid-out game directory with the given environment
# settings, and, once its window is up, waits WAIT seconds and closes it.
# Leaves its stderr in $work/err and the window id in $id.
run_until_closed() {
  local tarvel=$1 x_close=$2 lay_out=$3 wait=$4 pid status
  shift 4
  rm -rf "$work/game"
  "$lay_out" "$work/game" || fail "no working directory for tarvel"
  (cd "$work/game" && exec env "$@" "$tarvel") >"$work/out" 2>"$work/err" &
  pid=$!
  id=
  for _ in $(seq 200); do
    id=$(xdotool search --name "^${title//./\\.}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || fail "tarvel ended before its window showed: $(cat "$work/err")"
    sleep 0.1
  done
  [ -n "$id" ] || { kill "$pid"; fail "no window titled '$title'"; }
  sleep "$wait"
  [ -z "${on_window:-}" ] || "$on_window" || { kill "$pid"; fail "$(cat "$work/verdict")"; }
  kill -0 "$pid" 2>/dev/null || fail "tarvel did not stay in its main menu"
  "$x_close" "$id" || { kill "$pid"; fail "could not send the close request"; }
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    fail "the close button did not end tarvel"
  fi
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "tarvel exited $status after the close button, not 0"
}

window_passes() {
  inspect_window "$work/verdict"
  [ "$(cat "$work/verdict")" = ok ]
}

check_window() {
  # 2 s: past the splash, into the main menu
  on_window=window_passes run_until_closed "$1" "$2" "$3" 2
  echo "PASS: window '$title' 640 x 480 up in the main menu; closed, exit 0"
}

# Each case: the environment, then what stderr must hold.
check_sound() {
  local said='no sound device: playing without sound'
  local -a cases=(
    "SDL_AUDIODRIVER=no-such-driver|$said"
    "SDL_AUDIODRIVER=alsa AUDIODEV=no-such-pcm|$said"
    "SDL_AUDIODRIVER=dummy|"
  )
  local case settings expected
  for case in "${cases[@]}"; do
    settings=${case%%|*}
    expected=${case#*|}
    # shellcheck disable=SC2086 # the settings are words for env
    run_until_closed "$1" "$2" "$3" 2 $settings
    [ "$(cat "$work/err")" = "$expected" ] ||
      fail "$settings: stderr held '$(cat "$work/err")', not '$expected'"
    echo "PASS: $settings: stderr '$expected'"
  done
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

  # The x11 default must leave the environment free to choose another driver:
  # on the dummy driver the program starts and waits in its menu for input
  # that never comes, so it is still running when the timeout ends it.
  env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 5 "$tarvel" \
    >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 124 ] || fail "SDL_VIDEODRIVER=dummy did not take effect: status $status, $(cat "$work/err")"
  echo "PASS: SDL_VIDEODRIVER=dummy overrides the x11 default"
}

case "${1:-}" in
  window) check_window "$2" "$3" "$4" ;;
  no-display) check_no_display "$2" ;;
  sound) check_sound "$2" "$3" "$4" ;;
  inspect) inspect_window "$2" ;;
  *) fail "usage: smoke_tarvel.sh window|no-display TARVEL" ;;
esac
