#!/bin/bash
# What a scaled window costs: CPU % of tarvel plus the X server over 10 s on
# the main menu with the pointer moving 60 times a second, at scale 1 (a
# 1024 x 768 screen), scale 2 (2560 x 1440) and fullscreen on 1920 x 1080
# (smooth scaling, under openbox), printed side by side. A benchmark, not a
# test: the figures vary with the machine and its load.
# Usage: scale_costs.sh BUILD_DIR [DISPLAY_NUMBER]
set -u
build=$(realpath "$1")
number=${2:-97}
export DISPLAY=":$number"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# run SCREEN MODE: one row of the table.
run() {
  local screen=$1 mode=$2 xvfb game wid geometry left top mover
  Xvfb ":$number" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  pids=("$xvfb")
  sleep 1
  if [ "$mode" = fullscreen ]; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
  fi
  rm -rf "$work/game"
  "$build/tools/tarvel-game-dir" "$work/game" >/dev/null || exit 2
  (cd "$work/game" && SDL_AUDIODRIVER=dummy exec "$build/src/tarvel") >/dev/null 2>&1 &
  game=$!
  pids+=("$game")
  sleep 4
  wid=$(xdotool search --name '^Tarvel' | head -n 1)
  if [ "$mode" = fullscreen ]; then
    xdotool windowactivate --sync "$wid" key F11
    sleep 2
  fi
  geometry=$(xwininfo -id "$wid" | awk '/Width/ {w = $2} /Height/ {print w "x" $2}')
  read -r left top < <(xwininfo -id "$wid" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {print x, $NF}')
  (for i in $(seq 660); do
    xdotool mousemove $((left + 100 + i * 7 % 400)) $((top + 100 + i * 5 % 300))
    sleep 0.0167
  done) &
  mover=$!
  sleep 0.5
  local g0 x0 t0 g1 x1 t1
  g0=$(ticks "$game") x0=$(ticks "$xvfb") t0=$(date +%s.%N)
  sleep 10
  g1=$(ticks "$game") x1=$(ticks "$xvfb") t1=$(date +%s.%N)
  kill "$mover" 2>/dev/null
  wait "$mover" 2>/dev/null
  awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" \
    -v what="$mode on $screen" -v window="$geometry" 'BEGIN {
      s = (t1 - t0) * hz
      printf "%-32s %-10s %6.1f %6.1f %6.1f\n", what, window, 100 * g / s, 100 * x / s, 100 * (g + x) / s
    }'
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  pids=()
}

printf "%-32s %-10s %6s %6s %6s\n" "case" "window" "game%" "X%" "sum%"
run 1024x768x24 window
run 2560x1440x24 window
run 1920x1080x24 fullscreen
