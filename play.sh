#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" play
mkdir -p "$root/build/game"
cd "$root/build/game"
exec "$root/build/src/tarvel"
