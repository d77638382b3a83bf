#!/usr/bin/env bash
# Installs the Debian packages, builds the game and starts it; other arguments go to busgame.
#   ./scripts/play.sh [-j N] [busgame options]     (or JOBS=N; the default is every core)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
case "${1:-}" in
  -j) jobs="${2:?-j needs a number of jobs}"; shift 2 ;;
  -j?*) jobs="${1#-j}"; shift ;;
esac
case "$jobs" in ''|*[!0-9]*|0) echo "play.sh: the job count must be a whole number from 1, not '$jobs'" >&2; exit 2 ;; esac
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target busgame
exec ./build/default/busgame "$@"
