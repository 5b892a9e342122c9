#!/usr/bin/env bash
# Sets up what is missing, builds, installs the game and starts it.
# It installs under /usr/local when run as root, else under ~/.local; after
# that the game starts as `tarvel` or from the desktop's Games menu.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" play
# The launcher goes to games/ for /usr/local, to bin/ for ~/.local (dist/install_launcher.cmake.in).
if [ "$(id -u)" -eq 0 ]; then
  prefix=/usr/local
  launcher=$prefix/games/tarvel
else
  prefix=$HOME/.local
  launcher=$prefix/bin/tarvel
fi
cmake --install "$root/build" --prefix "$prefix" > /dev/null
echo "Installed under $prefix; starting $launcher"
exec "$launcher"
