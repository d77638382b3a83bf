#!/usr/bin/env bash
# A soak of the autopilot: a free drive of many frames, then career levels played one after
# another on the same data folder (each one opens the next). Short for CI, long by hand:
#
#   scripts/soak-autopilot.sh [-p PROGRAM] [-f FRAMES] [-s SEED] [-l FIRST] [-n LEVELS] [-b BUS] [-i SECONDS] [-m MB]
#
# -p  the program (default: build/default/busgame; build/asan/busgame runs it under the sanitizers)
# -f  frames of the free drive (default 1000000, 4.6 hours of game time); -s its seed (default 2)
# -l  the first career level (default 1); -n how many in a row (default 10); -b the bus (default 0)
# -i  seconds between the memory lines (default 60)
# -m  megabytes the free drive's memory may grow after its first minute (default 3)
#
# It prints the resident memory of the free drive every -i seconds, the distance driven in every
# game hour (the game writes it), and one line per career level. It fails (exit 1) on any
# sanitizer report, a standstill of the bus that the game reports as too long (longer than a
# light's cycle and the waits the rules make), memory that keeps growing after the first minute,
# or a career level not completed (memory is judged in the default build only).
set -euo pipefail
cd "$(dirname "$0")/.."

program="build/default/busgame"
frames=1000000
seed=2
first=1
levels=10
bus=0
interval=60
growth=3
while getopts "p:f:s:l:n:b:i:m:" opt; do
  case "$opt" in
    p) program="$OPTARG" ;;
    f) frames="$OPTARG" ;;
    s) seed="$OPTARG" ;;
    l) first="$OPTARG" ;;
    n) levels="$OPTARG" ;;
    b) bus="$OPTARG" ;;
    i) interval="$OPTARG" ;;
    m) growth="$OPTARG" ;;
    *) sed -n '2,18p' "$0" >&2; exit 2 ;;
  esac
done
for n in "$frames" "$seed" "$first" "$levels" "$bus" "$interval" "$growth"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "soak: '$n' is not a whole number" >&2; exit 2; }
done
[ -x "$program" ] || { echo "soak: no program at $program (build it first)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# Reports end the run under the sanitizers' eyes; leaks are reported at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
problems=0
problem() { echo "soak: PROBLEM: $*"; problems=$((problems + 1)); }

# Sanitizer reports and the game's own standstill line in a run's output and log.
check_run() {
  local what="$1" out="$2" log="$3"
  if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer" "$out" "$log" 2>/dev/null; then
    problem "$what: a sanitizer report:"
    grep -hE "ERROR: |runtime error:|SUMMARY: " "$out" "$log" | head -5 | sed 's/^/    /'
  fi
  if grep -q "autopilot: the bus has stood" "$log" 2>/dev/null; then
    problem "$what: the bus stood too long:"
    grep -h "autopilot: the bus has stood" "$log" | head -5 | sed 's/^/    /'
  fi
}

rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null; }

# --- the free drive, watched
echo "soak: free drive with bus $bus, seed $seed, $frames frames, $program"
mkdir -p "$work/free"
"$program" --headless --autopilot --mode free --vehicle "$bus" --seed "$seed" --frames "$frames" --data-dir "$work/free" \
  --log "$work/free.log" >"$work/free.out" 2>&1 &
pid=$!
start=$(date +%s)
first_rss=""
last_rss=""
peak_rss=0
hours_seen=0
minute=0
while kill -0 "$pid" 2>/dev/null; do
  # Short sleeps, so that a short run ends the watch soon after it ends.
  for ((s = 0; s < interval * 4; s++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.25
  done
  kill -0 "$pid" 2>/dev/null || break
  rss="$(rss_mb "$pid")"
  [ -n "$rss" ] || continue
  minute=$((minute + 1))
  echo "soak: rss $rss MB after $(( $(date +%s) - start )) s"
  [ -n "$first_rss" ] || first_rss="$rss"
  last_rss="$rss"
  peak_rss="$(awk -v a="$peak_rss" -v b="$rss" 'BEGIN { print (b > a) ? b : a }')"
  # The hours the game has logged since the last look.
  hours_now=$(grep -c "autopilot: free drive hour" "$work/free.log" 2>/dev/null || true)
  if [ "${hours_now:-0}" -gt "$hours_seen" ]; then
    grep "autopilot: free drive hour" "$work/free.log" | sed -n "$((hours_seen + 1)),\$p" | sed 's/^autopilot: /soak: /'
    hours_seen="$hours_now"
  fi
done
rc=0
wait "$pid" || rc=$?
grep "autopilot: free drive hour" "$work/free.log" 2>/dev/null | sed -n "$((hours_seen + 1)),\$p" | sed 's/^autopilot: /soak: /' || true
summary="$(grep "autopilot: free drive with bus" "$work/free.out" | tail -1 || true)"
echo "soak: ${summary#autopilot: }"
[ "$rc" -eq 0 ] || problem "the free drive exited with $rc: $(tail -3 "$work/free.out" | tr '\n' ' ')"
check_run "free drive" "$work/free.out" "$work/free.log"
if [[ "$summary" =~ cruised\ ([0-9]+)\ m.*game\ time\ ([0-9.]+)\ s ]]; then
  awk -v m="${BASH_REMATCH[1]}" -v t="${BASH_REMATCH[2]}" \
    'BEGIN { if (t > 0) printf "soak: %.0f m driven per game hour over %.2f game hours\n", m / (t / 3600), t / 3600 }'
fi
# Under AddressSanitizer freed memory waits in its quarantine (256 MB by default) before it is
# reused, so the resident size climbs for a long while whatever the game does: there the memory
# lines are shown but not judged.
sanitized=0
grep -q "__asan_init" "$program" 2>/dev/null && sanitized=1
if [ -n "$first_rss" ] && [ "$minute" -ge 2 ]; then
  echo "soak: rss at the first look $first_rss MB, at the last $last_rss MB, peak $peak_rss MB"
  if [ "$sanitized" -eq 1 ]; then
    echo "soak: a sanitizer build: its quarantine grows the memory, which is not judged here"
  elif awk -v a="$first_rss" -v b="$last_rss" -v g="$growth" 'BEGIN { exit !(b - a > g) }'; then
    problem "memory grew from $first_rss MB to $last_rss MB after the first minute"
  fi
fi

# --- career levels in a row on one data folder
mkdir -p "$work/career"
{
  echo "busgame-settings 1"
  echo "int cash 1000"
  echo "int levelno $first"
  echo "int traction 1"
  echo "int unlocklevelno $first"
  for v in 0 1 2 3 4; do echo "int vehicle${v}lock 1"; done
  echo "end 9"
} >"$work/career/settings.txt"
# The peak memory of each level, where GNU time is at hand.
timer=()
[ -x /usr/bin/time ] && timer=(/usr/bin/time -f "%M" -o "$work/level.rss")
for ((i = 0; i < levels; i++)); do
  rm -f "$work/level.rss"
  level=$(( (first - 1 + i) % 30 + 1 ))
  rc=0
  "${timer[@]}" "$program" --headless --autopilot --mode career --level "$level" \
    --vehicle "$bus" --seed "$((level * 7 + bus))" --frames 40000 --data-dir "$work/career" --log "$work/level.log" \
    >"$work/level.out" 2>&1 || rc=$?
  peak="$(awk '{ printf "%.1f", $1 / 1024 }' "$work/level.rss" 2>/dev/null || true)"
  echo "soak: $(grep "autopilot: level" "$work/level.out" | tail -1 | sed 's/^autopilot: //') (peak rss ${peak:-?} MB)"
  [ "$rc" -eq 0 ] || problem "career level $level exited with $rc"
  check_run "career level $level" "$work/level.out" "$work/level.log"
done

echo "soak: $problems problems"
[ "$problems" -eq 0 ]
