#!/usr/bin/env bash
# Installs the Debian packages, builds the game and starts it; arguments go to busgame.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target busgame
exec ./build/default/busgame "$@"
