#!/bin/sh
# Plays scripts into a headless run of the game, one run each, all in one fresh data folder, so a
# later script sees what an earlier one left (a second start of the game).
#   run-scripts.sh BUSGAME [--platform NAME] [--autopilot] SCRIPT...
set -eu
game=$1
shift
extra=""
while :; do
  case "${1:-}" in
    --platform) extra="$extra --platform $2"; shift 2 ;;
    --autopilot) extra="$extra --autopilot"; shift ;;
    *) break ;;
  esac
done
data=$(mktemp -d "${TMPDIR:-/tmp}/busgame-script-XXXXXX")
trap 'rm -rf "$data"' EXIT
for script in "$@"; do
  echo "== $script"
  # shellcheck disable=SC2086
  "$game" --headless --seed 1 --data-dir "$data" --script "$script" $extra
done
