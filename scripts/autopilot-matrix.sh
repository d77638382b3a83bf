#!/usr/bin/env bash
# Every career level (1-30) with every bus (0-4), played headless by the autopilot, once for each
# seed base given: the seed of a run is level*7 + bus + base. Runs go side by side; the failures are
# printed with their summary line and the command that replays them, then "N passed, N failed".
#
#   scripts/autopilot-matrix.sh [-j JOBS] [-p PROGRAM] [-l "LEVELS"] [-b "BUSES"] [-k DIR] BASE...
#
# -j  runs at once (default: the number of cores)
# -p  the program (default: build/default/busgame)
# -l  levels to play (default: 1 to 30); -b buses (default: 0 to 4)
# -k  keep each failed run's log in DIR
# Exits 0 when every run completed its level, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
program="build/default/busgame"
levels="$(seq -s ' ' 1 30)"
buses="0 1 2 3 4"
keep=""
while getopts "j:p:l:b:k:" opt; do
  case "$opt" in
    j) jobs="$OPTARG" ;;
    p) program="$OPTARG" ;;
    l) levels="$OPTARG" ;;
    b) buses="$OPTARG" ;;
    k) keep="$OPTARG" ;;
    *) sed -n '2,12p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- 0
for base in "$@"; do
  [[ "$base" =~ ^[0-9]+$ ]] || { echo "autopilot-matrix: a seed base is a whole number, not '$base'" >&2; exit 2; }
done
[ -x "$program" ] || { echo "autopilot-matrix: no program at $program (build it first)" >&2; exit 2; }
[ -z "$keep" ] || mkdir -p "$keep"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run: a data folder of a player who has opened the level and owns every bus.
run_one() {
  local level="$1" bus="$2" seed="$3" dir
  dir="$work/run-$level-$bus-$seed"
  mkdir -p "$dir/data"
  {
    echo "busgame-settings 1"
    echo "int cash 1000"
    echo "int levelno 1"
    echo "int traction 1"
    echo "int unlocklevelno $level"
    for v in 0 1 2 3 4; do echo "int vehicle${v}lock 1"; done
    echo "end 9"
  } >"$dir/data/settings.txt"
  local rc=0
  SDL_AUDIODRIVER=dummy "$program" --headless --autopilot --mode career --level "$level" --vehicle "$bus" \
    --seed "$seed" --frames 40000 --data-dir "$dir/data" --log "$dir/log.txt" >"$dir/out.txt" 2>&1 || rc=$?
  if [ "$rc" -eq 0 ] && grep -q " completed: " "$dir/out.txt"; then
    echo "pass" >"$dir/verdict"
  else
    echo "fail $rc" >"$dir/verdict"
    [ -z "$keep" ] || cp "$dir/log.txt" "$keep/level$level-bus$bus-seed$seed.log" 2>/dev/null || true
  fi
  rm -rf "$dir/data"
}
export -f run_one
export work program keep

for base in "$@"; do
  for level in $levels; do
    for bus in $buses; do
      echo "$level $bus $((level * 7 + bus + base))"
    done
  done
done | xargs -P "$jobs" -n 3 bash -c 'run_one "$@"' _

passed=0
failed=0
for dir in "$work"/run-*; do
  [ -d "$dir" ] || continue
  if [ "$(cat "$dir/verdict" 2>/dev/null)" = "pass" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    IFS=- read -r _ level bus seed <<<"$(basename "$dir")"
    echo "FAILED level $level bus $bus seed $seed: $(tail -1 "$dir/out.txt" 2>/dev/null)"
    echo "  replay: $0 -p $program -l $level -b $bus -k LOGDIR $((seed - level * 7 - bus))"
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
