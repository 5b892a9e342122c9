#!/bin/bash
# Runs a command against a private Xvfb and passes its exit status through.
# Usage: xvfb_run.sh COMMAND [ARG...]
# The screen is 1024x768x24 unless TARVEL_XVFB_SCREEN names another.
# Xvfb picks a free display itself (-displayfd), so runs in parallel never
# race for a number.
set -u

if [ $# -eq 0 ]; then
  echo "usage: xvfb_run.sh COMMAND [ARG...]" >&2
  exit 2
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkfifo "$work/display"
# -noreset: a server that resets whenever its last client leaves would drop
# clients that connect while it does.
Xvfb -displayfd 3 -screen 0 "${TARVEL_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!

# Xvfb writes the display number once it accepts clients; EOF means it died.
if ! read -r -t 30 number <"$work/display" || [ -z "$number" ]; then
  echo "xvfb_run.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 2
fi

export DISPLAY=":$number"
# Hand over only once a real client gets in.
ready=
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && ready=yes && break
  sleep 0.05
done
if [ -z "$ready" ]; then
  echo "xvfb_run.sh: Xvfb on $DISPLAY accepts no clients:" >&2
  cat "$work/xvfb.log" >&2
  exit 2
fi

"$@"
status=$?
# A test that failed because the server went away should say so.
if [ "$status" -ne 0 ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "xvfb_run.sh: Xvfb on $DISPLAY ended during the run:" >&2
  cat "$work/xvfb.log" >&2
fi
exit "$status"
