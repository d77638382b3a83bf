#!/usr/bin/env bash
# Builds the web game and serves it on 127.0.0.1: ./scripts/web.sh [PORT]
# build/web/site is the whole game: copy that folder to any static host to publish it.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"   # emcc's node tools need acorn from here
port="${1:-8080}"
scripts/web-deps.sh >/dev/null
cmake --preset web >/dev/null
if ! cmake --build --preset web --target busgame > build/web-build.log 2>&1; then
  tail -30 build/web-build.log >&2
  echo "web.sh: the build failed (build/web-build.log)" >&2
  exit 1
fi
echo -n "Open "
exec node web/tests/serve.mjs build/web/site "$port"
