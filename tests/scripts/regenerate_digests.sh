#!/usr/bin/env bash
set -euo pipefail
# Rewrites every stored replay digest (tests/scripts/NAME.expected) from its
# script NAME.tvs, for a change of play that is meant to be: review the diff of
# the digests and commit it with the change. Each script runs in a fresh working
# directory with the settings of replay_options.ini, as the end-to-end tests run it.
# Usage: regenerate_digests.sh DIR-OF-BUILD   (with tarvel-script built)

if [[ $# -ne 1 ]]; then
  echo "usage: $0 DIR-OF-BUILD" >&2
  exit 2
fi
scripts=$(cd "$(dirname "$0")" && pwd)
source "$scripts/script_runs.sh"
find_build regenerate_digests.sh "$1"

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-digests.XXXXXX")
trap 'rm -rf "$work"' EXIT

for expected in "$scripts"/*.expected; do
  script=${expected%.expected}.tvs
  run="$work/$(basename "${expected%.expected}")"
  lay_out_run "$run"
  if ! (cd "$run" && "$runner" "$script" >out.txt 2>err.txt); then
    cat "$run/err.txt" >&2
    echo "regenerate_digests.sh: $script failed; $expected left as it was" >&2
    exit 1
  fi
  grep '^landing ' "$run/out.txt" >"$run/digest" || true
  if cmp -s "$run/digest" "$expected"; then
    echo "unchanged $(basename "$expected")"
  else
    cp "$run/digest" "$expected"
    echo "rewritten $(basename "$expected")"
  fi
done
