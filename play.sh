#!/usr/bin/env bash
# Sets up what is missing, builds what playing needs, installs the game and
# starts it, a line for each step; their full output goes to build/play.log,
# which is shown when a step fails. It installs under /usr/local when run as
# root, else under ~/.local; after that the game starts as `tarvel` or from
# the desktop's Games menu.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$root/build"
log=$root/build/play.log
: >"$log"

# step NAME COMMAND...: runs COMMAND with its output in the log.
step() {
  local name=$1 began=$SECONDS
  shift
  printf '%-9s ... ' "$name"
  if "$@" >>"$log" 2>&1; then
    echo "done ($((SECONDS - began)) s)"
  else
    echo "failed; the end of $log:"
    tail -n 20 "$log"
    exit 1
  fi
}

# The launcher goes to games/ for /usr/local, to bin/ for ~/.local (dist/install_launcher.cmake.in).
if [ "$(id -u)" -eq 0 ]; then
  prefix=/usr/local
  launcher=$prefix/games/tarvel
else
  prefix=$HOME/.local
  launcher=$prefix/bin/tarvel
fi
step packages "$root/scripts/setup.sh" play packages
step build "$root/scripts/setup.sh" play build
step install cmake --install "$root/build" --prefix "$prefix"
echo "start     ... $launcher"
exec "$launcher"
