#!/bin/bash
# The desktop bench: tarvel's CPU, wake-ups, memory and start-up in a real
# window on a private Xvfb, screen by screen, beside gemdropx at its title
# screen measured the same way, and one table of figures and goals.
#   bench/desktop/run.sh BUILD_DIR [SECONDS]
# BUILD_DIR holds a build with benchmarks on (tarvel, tarvel-game-dir,
# bench/first_frame). Each screen is measured for SECONDS (10) with the
# pointer moving at 60 moves a second and again idle; CPU counts the
# game's process and the X server's together, from /proc.
# With BENCH_SHOTS=DIR it keeps an xwd dump of each screen measured there.
# It is a benchmark, not a test: its figures depend on the machine's load.
set -u

build=$(cd "${1:?usage: run.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-10}
tarvel=$build/src/tarvel
first_frame=$build/bench/first_frame
tick=$(getconf CLK_TCK)
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Set-up: the reference game and the input tools, never dependencies of tarvel.
set_up() {
  local missing=()
  [ -x /usr/games/gemdropx ] || missing+=(gemdropx)
  command -v xdotool >/dev/null || missing+=(xdotool)
  command -v Xvfb >/dev/null || missing+=(xvfb)
  if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >"$work/apt.log" 2>&1 ||
      { echo "cannot install ${missing[*]}: see $work/apt.log" >&2; exit 1; }
  fi
  for file in "$tarvel" "$first_frame" "$build/tools/tarvel-game-dir"; do
    [ -x "$file" ] || { echo "missing $file: build with -DTARVEL_BENCHMARKS=ON" >&2; exit 1; }
  done
  "$build/tools/tarvel-game-dir" "$work/game" || exit 1
}

# Starts a private Xvfb of the given size and exports DISPLAY.
start_x() {
  mkfifo "$work/display.$$"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display.$$" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  read -r number <"$work/display.$$"
  rm -f "$work/display.$$"
  export DISPLAY=:$number
}

stop_x() {
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Voluntary context switches of a process's main thread: its wake-ups.
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/task/$1/status"; }
rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# The pointer over the window at 60 moves a second for SECONDS, one xdotool
# process for the whole run so that the mover's own start-ups do not count.
move_pointer() {
  local wid=$1 args=() i x
  for ((i = 0; i < seconds * 60; i++)); do
    x=$((60 + (i * 7) % 520))
    args+=(mousemove --window "$wid" "$x" $((430 + (i % 30))) sleep 0.0167)
  done
  xdotool "${args[@]}" >/dev/null 2>&1
}

# Measures the game for SECONDS: "CPU% WAKEUPS/s RSS_MB", CPU of the game and
# the X server together.
measure() {
  local pid=$1 moving=$2 wid=$3 c0 x0 w0 c1 x1 w1 mover=
  c0=$(cpu_ticks "$pid") x0=$(cpu_ticks "$xvfb_pid") w0=$(wakeups "$pid")
  if [ "$moving" = yes ]; then
    move_pointer "$wid" &
    mover=$!
  fi
  sleep "$seconds"
  c1=$(cpu_ticks "$pid") x1=$(cpu_ticks "$xvfb_pid") w1=$(wakeups "$pid")
  [ -n "$mover" ] && { kill "$mover" 2>/dev/null; wait "$mover" 2>/dev/null; }
  awk -v c=$((c1 - c0 + x1 - x0)) -v w=$((w1 - w0)) -v t="$tick" -v s="$seconds" -v r="$(rss_mb "$pid")" \
    'BEGIN {printf "%.1f %.0f %s\n", 100 * c / t / s, w / s, r}'
}

window_of() {
  local wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  echo "$wid"
}

click() {
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1 sleep 0.08 mouseup 1
}

tap() {
  xdotool keydown "$1" sleep 0.08 keyup "$1"
}

# Brings a fresh tarvel to the named screen; leaves its pid and window.
# help-held is the help screen waiting for a click on its page to be let go.
open_screen() {
  (cd "$work/game" && SDL_AUDIODRIVER=dummy exec "$tarvel") >/dev/null 2>&1 &
  game_pid=$!
  wid=$(window_of '^Tarvel!')
  sleep 2.5  # past the splash
  case $1 in
    main-menu) ;;
    mode-menu) click "$wid" 320 232 ;;
    options) click "$wid" 320 272 ;;
    high-score-table) tap h ;;
    help | help-held) click "$wid" 320 312 ;;
    play | pause | results)
      click "$wid" 320 232
      sleep 1
      click "$wid" 100 232
      sleep 1
      ;;
  esac
  case $1 in
    # A page's button release wait: a click on the page, held.
    help-held) sleep 1 && xdotool mousemove --window "$wid" 320 240 mousedown 1 ;;
    pause) tap p ;;
    results) tap Escape ;;
  esac
  sleep 1
}

# Blind play: each piece sent to another column and dropped, until the field
# is full; most such games make a streak by chance and so score.
blind_play() {
  local i k offset key
  for ((i = 0; i < 45; i++)); do
    offset=$(((i * 3) % 7 - 3)) key=Right
    [ "$offset" -lt 0 ] && key=Left offset=$((-offset))
    for ((k = 0; k < offset; k++)); do
      tap "$key"
      sleep 0.2
    done
    xdotool keydown Down sleep 0.8 keyup Down
  done
  tap space  # past the game's end message
  sleep 1
  tap Escape  # past the results
  sleep 1.5
}

# The name prompt, measured after a blind game; Enter then keeps the game's
# replay only when the prompt was there, which tells a game that did not
# score (up to three are tried).
measure_name_prompt() {
  local try figures
  for try in 1 2 3; do
    rm -rf "$work/game/data/replays"
    open_screen play
    blind_play
    figures="$(measure "$game_pid" yes "$wid") $(measure "$game_pid" no "$wid")"
    tap Return
    sleep 1
    close_game
    if compgen -G "$work/game/data/replays/*.tvr" >/dev/null; then
      echo "name-prompt $figures" >>"$work/screens"
      return
    fi
  done
  echo "name-prompt: not measured, three blind games did not score" >>"$work/notes"
}

close_game() {
  xdotool mouseup 1
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=
}

# One row of figures per screen: moving and idle.
measure_screens() {
  local screen
  for screen in main-menu mode-menu options help help-held pause play results high-score-table; do
    open_screen "$screen"
    [ -n "${BENCH_SHOTS:-}" ] && xwd -silent -id "$wid" >"$BENCH_SHOTS/$screen.xwd"
    echo "$screen $(measure "$game_pid" yes "$wid") $(measure "$game_pid" no "$wid")" >>"$work/screens"
    close_game
  done
  measure_name_prompt
  (SDL_AUDIODRIVER=dummy exec /usr/games/gemdropx) \
    >/dev/null 2>&1 &
  game_pid=$!
  wid=$(window_of '^Gem Drop X')
  sleep 2.5
  echo "gemdropx-title $(measure "$game_pid" yes "$wid") $(measure "$game_pid" no "$wid")" \
    >>"$work/screens"
  close_game
}

# Start-up: the median of five runs, with no sound device (ALSA asked for a
# device that does not exist, as on a machine without a sound card) and with
# one (SDL's dummy device).
measure_start_up() {
  local label=$1 runs=()
  shift
  for _ in 1 2 3 4 5; do
    runs+=("$(cd "$work/game" && env "$@" "$first_frame" 5 5 "$tarvel" 2>/dev/null |
      awk '{t[$1] = $2} END {print t["splash"], t["menu"]}')")
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p | sed "s/^/$label /" >>"$work/start"
}

# The main menu at scale 1, at scale 2 and in full screen at 1920 x 1080.
measure_scaled() {
  echo >>"$work/notes"
  bash "$(dirname "$0")/scale_costs.sh" "$build" >>"$work/notes"
}

verdict() { awk -v v="$1" -v g="$2" 'BEGIN {print (v <= g) ? "pass" : "MISS"}'; }

print_table() {
  local gem_moving screen cpu w rss icpu iw goal
  read -r _ gem_moving _ _ _ _ _ < <(grep '^gemdropx-title ' "$work/screens")
  printf '%-18s %8s %6s %8s %6s %8s %6s %7s %5s  %s\n' screen "CPU%mov" goal "CPU%idle" goal \
    "wake/s" goal "RSS MB" goal verdicts
  while read -r screen cpu w rss icpu iw _; do
    case $screen in
      play) goal=6 ;;
      high-score-table) goal=8 ;;
      gemdropx-title) goal=- ;;
      *) goal=$(awk -v g="$gem_moving" 'BEGIN {print (g < 5) ? g : 5}') ;;
    esac
    local idle_goal=2 wake_goal=130 rss_goal=40 verdicts=
    [ "$screen" = play ] && idle_goal=-
    local wmax=$((w > iw ? w : iw))
    if [ "$goal" != - ]; then
      verdicts="cpu $(verdict "$cpu" "$goal")"
      [ "$idle_goal" != - ] && verdicts+=", idle $(verdict "$icpu" "$idle_goal")"
      verdicts+=", wake $(verdict "$wmax" "$wake_goal")"
      case $screen in
        high-score-table) ;;
        *) verdicts+=", rss $(verdict "$rss" "$rss_goal")" ;;
      esac
    else
      idle_goal=- wake_goal=- rss_goal=-
    fi
    printf '%-18s %8s %6s %8s %6s %8s %6s %7s %5s  %s\n' "$screen" "$cpu" "$goal" "$icpu" \
      "$idle_goal" "$w/$iw" "$wake_goal" "$rss" "$rss_goal" "$verdicts"
  done <"$work/screens"
  echo
  printf '%-22s %10s %6s %10s %6s  %s\n' start-up "splash ms" goal "menu ms" goal verdicts
  while read -r label splash menu; do
    local splash_goal=100
    [ "$label" = no-sound-device ] && splash_goal=120
    printf '%-22s %10s %6s %10s %6s  %s\n' "$label" "$splash" "$splash_goal" "$menu" 1590 \
      "splash $(verdict "$splash" "$splash_goal"), menu $(verdict "$menu" 1590)"
  done <"$work/start"
  [ -f "$work/notes" ] && { echo; cat "$work/notes"; }
}

set_up
start_x 1024x768
measure_screens
measure_start_up no-sound-device SDL_AUDIODRIVER=alsa AUDIODEV=no-such-pcm
measure_start_up sound-device SDL_AUDIODRIVER=dummy
stop_x
measure_scaled
print_table
