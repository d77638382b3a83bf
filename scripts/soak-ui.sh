#!/usr/bin/env bash
# Soaks the pause dialog and the ways out of a level in a visible window, as a player would meet
# them, and counts what went wrong.
#
#   scripts/soak-ui.sh [CYCLES] [default|asan] [--block N] [--size WxH] [--keep DIR] [--game FILE]
#
# A cycle is one pause: Escape, the interstitial closed with its X, Down (which focuses the effects
# volume slider), Left and Right (down a step and back), then RESUME. Every fifth cycle leaves by
# RESTART instead and every tenth by MAIN MENU, goes into the settings, switches the graphics
# between high and low and plays its way back through mode, level and garage (closing their
# interstitials) into the level. The window is resized every third pause, between --size (1280x720
# by default) and four fifths of it. The cycles run as `--script` steps in runs of --block cycles
# (20 by default), each run a fresh game; a run that crashes, hangs or stops is counted and the
# next one starts. The last line is the summary; the exit code is 0 only when every cycle ran clean.
#
# The game needs a display: $DISPLAY when set, otherwise a private Xvfb (xvfb and xdotool packages).
# The build (CYCLES 200 and "default" when not given) must exist: cmake --build --preset NAME;
# --game soaks another copy of the program instead (a long soak keeps running while you rebuild).
# --keep copies the runs that went wrong (script, log, output) to DIR.
# The ads come from a copy of data/ with every ad filled and an interstitial closable after 0.2 s,
# so that a cycle is about two seconds of game time; everything else is the shipped content.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

cycles=200
preset=default
block=20
keep=""
game=""
size=1280x720
while [ $# -gt 0 ]; do
  case "$1" in
    default|asan) preset=$1 ;;
    --block) block=$2; shift ;;
    --keep) keep=$2; shift ;;
    --game) game=$2; shift ;;
    --size) size=$2; shift ;;
    -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
    *[!0-9]*|"") echo "soak-ui: unknown argument $1 (see --help)" >&2; exit 2 ;;
    *) cycles=$1 ;;
  esac
  shift
done
[ -n "$game" ] || game="$root/build/$preset/busgame"
case "$size" in
  [1-9]*x[1-9]*) width=${size%x*} height=${size#*x} ;;
  *) echo "soak-ui: --size takes WxH, not $size" >&2; exit 2 ;;
esac
if [ ! -x "$game" ]; then
  echo "soak-ui: $game is not built (cmake --preset $preset && cmake --build --preset $preset)" >&2
  exit 2
fi
for tool in xdotool timeout; do
  command -v "$tool" >/dev/null || { echo "soak-ui: $tool is needed" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/soak-ui-XXXXXX")
pids=()
gpid=""
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  # The runs that went wrong, with their scripts, logs and output.
  if [ -n "$keep" ] && [ -d "$work/kept" ]; then mkdir -p "$keep" && cp -r "$work/kept"/. "$keep"/; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'summary; exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "soak-ui: no DISPLAY and no Xvfb" >&2; exit 2; }
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "$((width > 1280 ? width : 1280))x$((height > 720 ? height : 720))x24" -nolisten tcp \
      >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=":$n"
    break
  done
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
fi

# The shipped content, with ads that always fill and an interstitial that can be closed at once.
mkdir -p "$work/content"
cp -r "$root/data"/. "$work/content"/
sed -i -E -e 's/"fillRate": *[0-9.]+/"fillRate": 1/' \
          -e 's/"loadSeconds": *[0-9.]+/"loadSeconds": 0.2/' \
          -e 's/"interstitialCloseSeconds": *[0-9.]+/"interstitialCloseSeconds": 0.2/' "$work/content/ads.json"
export BUSGAME_CONTENT_DIR="$work/content"
export SDL_AUDIODRIVER=dummy
# Sanitizer reports are counted from the output. No leak check: LeakSanitizer's thread tracer fails
# on the GL driver's threads at exit (the unit tests under the asan preset check for leaks).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# --- the steps
# The interstitial a pause (or a menu) asks for: 1.5 s of "Loading ad..." and its close button
# 0.2 s later; the next one has loaded 0.2 s after this one closed, before the next screen asks.
# The interstitials closed are what the log counts cycles by.
close_ad='wait 1.8 s
press Close
wait 0.4 s'
into_level='wait 1 s
press ok
wait 2 frames
press buttons
wait 0.5 s'
pause_and_focus='key Escape
wait 1 frame
expect shown PauseDialoge
'"$close_ad"'
key Down
key Left
key Right'
kind_of() {  # the cycle numbered $1 from the start of the soak
  if [ $(($1 % 10)) -eq 0 ]; then echo menu
  elif [ $(($1 % 5)) -eq 0 ]; then echo restart
  else echo resume; fi
}
# Interstitials closed in a cycle: the pause's, and on the way back from the menu the level
# selection's and the garage's.
ads_of() { [ "$(kind_of "$1")" = menu ] && echo 3 || echo 1; }
cycle_steps() {
  echo "# cycle $1: $(kind_of "$1")"
  echo "$pause_and_focus"
  case $(kind_of "$1") in
    resume) echo 'press resume
wait 0.3 s
expect hidden PauseDialoge' ;;
    restart) echo 'press restart
wait 1 frame
expect scene 5'
             echo "$into_level" ;;
    menu) echo 'press menu
wait 1 frame
expect scene 1
wait 2.6 s
press Settings
press Graphics
wait 2 frames
press Close
wait 1 frame
press Play
wait 1 frame
expect scene 2
press Career
press Play
wait 1 frame
expect scene 3'
          echo "$close_ad"
          echo 'press Start
wait 1 frame
expect scene 4'
          echo "$close_ad"
          echo 'press Play
wait 1 frame
expect scene 5'
          echo "$into_level" ;;
  esac
}

# The window is resized every third pause, while "Loading ad..." shows and the steps only wait: a
# press works out where its button is before the window reports a new size in the same frame, so a
# resize just then would move the button from under it (a player's click is placed by the window).
resizer() {  # the run's log
  local seen=0 n w
  while :; do
    sleep 0.1
    n=$(grep -c '^Ad SDK: ShowInterstitial' "$1" 2>/dev/null) || n=0
    [ "$n" -gt "$seen" ] || continue
    seen=$n
    [ $((n % 3)) -eq 0 ] || continue
    w=$(xdotool search --onlyvisible --name '^busgame$' 2>/dev/null | head -n 1)
    [ -n "$w" ] || continue
    if [ $((n % 2)) -eq 1 ]; then xdotool windowsize "$w" $((width * 4 / 5)) $((height * 4 / 5)) 2>/dev/null
    else xdotool windowsize "$w" "$width" "$height" 2>/dev/null; fi && echo "$n" >>"$work/resizes"
  done
}

done_cycles=0 crashes=0 reports=0 hangs=0 stops=0 runs=0
start=$(date +%s)
summary() {  # also when stopped early: what ran until then
  local elapsed=$(($(date +%s) - start)) resized
  resized=$(cat "$work/resizes" 2>/dev/null | wc -l)
  echo "soak-ui: $done_cycles cycles ($preset build, $runs runs, $resized resizes, ${elapsed} s):" \
    "$crashes crashes, $reports sanitizer reports, $hangs hangs, $stops script stops"
}
while [ "$done_cycles" -lt "$cycles" ]; do
  first=$((done_cycles + 1))
  count=$((cycles - done_cycles < block ? cycles - done_cycles : block))
  runs=$((runs + 1))
  run="$work/run$runs"
  mkdir -p "$run/data"
  script="$run/soak.txt"
  {
    echo "$into_level"
    for i in $(seq "$first" $((first + count - 1))); do cycle_steps "$i"; done
  } >"$script"
  # A generous limit: a cycle takes a few seconds even in the sanitizer build.
  timeout -k 10 $((60 + count * 40)) "$game" --seed "$runs" --size "$size" --level 1 --data-dir "$run/data" --ads-log \
    --log "$run/game.log" --script "$script" >"$run/out.txt" 2>&1 &
  gpid=$!
  resizer "$run/game.log" &
  rpid=$!
  pids+=("$rpid")
  wait "$gpid"
  rc=$?
  gpid=""
  kill "$rpid" 2>/dev/null
  wait "$rpid" 2>/dev/null
  unset 'pids[${#pids[@]}-1]'

  # Cycles this run finished: its closed interstitials against the ones each cycle closes.
  closed=$(grep -c '^Ad SDK: interstitial hidden' "$run/game.log" 2>/dev/null)
  finished=0 need=0
  for i in $(seq "$first" $((first + count - 1))); do
    need=$((need + $(ads_of "$i")))
    [ "$closed" -ge "$need" ] || break
    finished=$((finished + 1))
  done
  what=""
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$run/out.txt"; then
    reports=$((reports + 1)); what="sanitizer report"
  elif [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    hangs=$((hangs + 1)); what="no end after the time limit"
  elif [ "$rc" -ge 128 ] || { [ "$rc" -ne 0 ] && [ "$rc" -ne 1 ]; }; then
    crashes=$((crashes + 1)); what="crash, exit $rc$([ "$rc" -ge 128 ] && echo " (signal $((rc - 128)))")"
  elif [ "$rc" -eq 1 ]; then
    stops=$((stops + 1)); what="the script stopped: $(grep -m1 "soak.txt:" "$run/out.txt")"
  fi
  # A run that stopped early still counts the cycles it finished; the next run goes on from there.
  [ "$rc" -eq 0 ] && finished=$count
  if [ -n "$what" ]; then
    echo "soak-ui: run $runs (cycles $first to $((first + count - 1))): $what after $finished cycles" >&2
    grep -m1 -A12 -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$run/out.txt" | sed 's/^/  /' >&2
    mkdir -p "$work/kept" && cp -r "$run" "$work/kept/"
    # Nothing finished twice running: stop rather than loop.
    if [ "$finished" -eq 0 ] && [ "${last_finished:-1}" -eq 0 ]; then
      echo "soak-ui: two runs in a row finished no cycle; giving up" >&2
      done_cycles=$((done_cycles + finished))
      break
    fi
  fi
  last_finished=$finished
  done_cycles=$((done_cycles + finished))
  rm -rf "$run"
done
summary
[ "$done_cycles" -ge "$cycles" ] && [ $((crashes + reports + hangs + stops)) -eq 0 ]
