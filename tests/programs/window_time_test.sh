#!/usr/bin/env bash
# The window program shows the capture's show for the key times it traced, idle and beside a CPU
# hog on every core: every picture its PC handed over, and idle the PC's sound too.
# usage: window_time_test.sh WINDOW_PROGRAM CAPTURE_PROGRAM DIGEST_PROGRAM SOUND_MATCH SOUND
# Where the program is held up long enough (beside the hog, or instrumented: SOUND other than
# "exact"), the sound device plays on from the chip across the music's writes, as it must rather
# than fall silent, and the sound goes its own way from there: the pictures are checked. The
# device's own recording goes through the rate matcher; window_sound_test.sh checks it.
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program="$1" capture="$2" digest="$3" match="$4" sound="$5"
work=$(mktemp -d)
intro="" hogs=()
trap 'kill "$xvfb" $intro "${hogs[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb "$work"

run() {  # LABEL SOUND: one run of the window program, Esc typed 3 s after its window appeared
  local trace="$work/$1.trace"
  VARNSEL_TRACE="$trace" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.disk" \
    "$program" 2>"$work/$1.err" &
  intro=$!
  wait_for_window "$intro" || { check "$1: the window appears" 1; return; }
  sleep 3
  xdotool key --window "$window" Escape
  sleep 6
  waited=$("$(dirname "$0")/../tools/cpu_wait.sh" "$intro")
  kill -TERM "$intro"
  wait "$intro"
  intro=""

  "$(dirname "$0")/../tools/trace_match.sh" "$1" "$trace" "$2" "$digest" "$capture" "$match" \
    "$waited" 9000
  check_tool "$1: the run is the capture's" $?
}

run idle "$sound"
for _ in $(seq "$(nproc)"); do
  timeout 30 sh -c 'while :; do :; done' &
  hogs+=($!)
done
run loaded pictures
kill "${hogs[@]}" 2>/dev/null
hogs=()

end_checks
