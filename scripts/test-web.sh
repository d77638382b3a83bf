#!/usr/bin/env bash
# All of the web build's testing, for CI and by hand: the libraries (once), the build, the unit
# tests under node, every career level with the first bus played by the autopilot under node and
# compared with the desktop program (outcomes, not frame numbers), and the scenarios in headless
# Chromium. Ends with one line: "N passed, N failed".
#   scripts/test-web.sh            (the desktop program to compare with: build/default/busgame)
set -uo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"   # emcc's node tools need acorn from here
desktop="${BUSGAME_DESKTOP:-build/default/busgame}"
passed=0 failed=0
mark() { if [ "$1" = 0 ]; then passed=$((passed + 1)); echo "ok   $2"; else failed=$((failed + 1)); echo "FAIL $2"; fi; }
started=$(date +%s)

if ! scripts/web-deps.sh >/dev/null || ! cmake --preset web >/dev/null ||
   ! cmake --build --preset web > build/web-build.log 2>&1; then
  tail -20 build/web-build.log 2>/dev/null
  mark 1 "the web build (build/web-build.log)"
  echo "$passed passed, $failed failed"
  exit 1
fi
echo "web build ready after $(( $(date +%s) - started )) s"

# Unit tests: one ctest test per program; each counts here.
ctest --preset web > build/web/ctest.log 2>&1
while read -r result name; do mark "$result" "unit tests: $name"; done < <(
  sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .*\(Passed\|Failed\|Timeout\|Exception\).*/\2 \1/p' build/web/ctest.log |
  sed 's/^Passed/0/; s/^[A-Z][a-z]*/1/')

# Every career level with the first bus: the same seed gives the same outcome as on the desktop.
outcome() { sed -n 's/^\(autopilot: .*\), game time .*$/\1/p'; }
if [ -x "$desktop" ]; then
  levels=$(mktemp -d)
  seq 1 30 | xargs -P "${JOBS:-8}" -I{} sh -c '
    d=$(mktemp -d); w=$(mktemp -d)
    # Levels up to this one open, as a player who got this far has them.
    printf "busgame-settings 1\nint levelno 1\nint traction 1\nint unlocklevelno {}\nend 3\n" | tee "$d/settings.txt" > "$w/settings.txt"
    "$1" --headless --autopilot --mode career --level {} --vehicle 0 --seed {} --data-dir "$d" 2>/dev/null > "$3/desktop-{}"
    node --no-experimental-fetch "$2" --headless --autopilot --mode career --level {} --vehicle 0 --seed {} --data-dir "$w" 2>/dev/null > "$3/web-{}"
    rm -rf "$d" "$w"' _ "$desktop" build/web/busgame_node.js "$levels"
  for level in $(seq 1 30); do
    a=$(outcome < "$levels/desktop-$level"); b=$(outcome < "$levels/web-$level")
    if [ -n "$a" ] && [ "$a" = "$b" ]; then mark 0 "level $level under node: ${b#autopilot: }"
    else mark 1 "level $level under node: desktop '${a}', web '${b}'"; fi
  done
  rm -rf "$levels"
else
  mark 1 "levels under node: no desktop program at $desktop to compare with"
fi

# The scenarios in headless Chromium (Debian's chromium, playwright-core from npm).
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >/dev/null 2>&1
BUSGAME_DESKTOP="$desktop" node web/tests/scenarios.mjs build/web/site > build/web/scenarios.log 2>&1
while IFS= read -r line; do
  case "$line" in
    "ok   "*) mark 0 "scenario: ${line#ok   }" ;;
    "FAIL "*) mark 1 "scenario: ${line#FAIL }" ;;
    "  "*) echo "$line" ;;
  esac
done < build/web/scenarios.log
grep -q " passed, " build/web/scenarios.log || mark 1 "scenarios: the runner did not finish (build/web/scenarios.log)"

# Figures, not checks (their targets belong to the benchmarks): the download, the start-up's steps
# and the play scene's frame rate (scripts/bench-web.sh runs the longer measure).
echo "figures:"
for f in index.html page.js busgame.js busgame.wasm busgame.data; do gzip -9c "build/web/site/$f" | wc -c; done |
  awk '{ total += $1 } END { printf "  download %.2f MB gzipped (page, script, wasm and data)\n", total / 1e6 }'
node web/tests/bench.mjs build/web/site --loads 3 --seconds 5 2>&1 | sed 's/^/  /'

echo "web tests took $(( $(date +%s) - started )) s"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
