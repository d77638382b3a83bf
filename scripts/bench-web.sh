#!/usr/bin/env bash
# The web build's figures in headless Chromium on SwiftShader: the start-up's steps (ms after
# navigation, the median of a few fresh loads) and the play scene's frames per second at 960x540
# with shadows, the autopilot driving. Builds the web game first.
#   scripts/bench-web.sh [--loads N] [--seconds S]
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"   # emcc's node tools need acorn from here
scripts/web-deps.sh >/dev/null
cmake --preset web >/dev/null
if ! cmake --build --preset web --target busgame > build/web-build.log 2>&1; then
  tail -30 build/web-build.log >&2
  echo "bench-web.sh: the build failed (build/web-build.log)" >&2
  exit 1
fi
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >/dev/null 2>&1
exec node web/tests/bench.mjs build/web/site "$@"
