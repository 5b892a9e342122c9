#!/bin/bash
# Runs pad_play in a game directory under a private Xvfb.
# Usage: pad_play.sh PAD_PLAY TARVEL_GAME_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$2" "$work/game" || exit 2
cd "$work/game" || exit 2
SDL_AUDIODRIVER=dummy timeout 90 bash "$here/../xvfb_run.sh" "$program"
