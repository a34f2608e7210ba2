#!/usr/bin/env bash
# The whole show of VARNSEL.EXE in DOSBox under Xvfb with real keys: its recorded music against
# the capture program's, screenshots of the spiral, the text, the zoom and the end screen, exit 0.
# usage: dosbox_show_test.sh VARNSEL.EXE CAPTURE SOUND_MATCH DOS_WAVE_MONO DOS_SCREENSHOT_FACTS
set -euo pipefail
exe="$1" capture="$2" match="$3" mono="$4" facts="$5"
here="$(dirname "$0")"
. "$here/dosbox.sh"
. "$here/../tools/xvfb_display.sh"
work=$(mktemp -d)
xvfb="" dosbox_pid=""
trap 'kill $dosbox_pid $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

"$capture" --until 10 --wav "$work/capture.wav" 2>/dev/null
dosbox_drive "$work" "$exe"
dosbox_batch "$work" VARNSEL.EXE
start_xvfb "$work"
config="$(dosbox_window_config "$work")"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DOSBOX_TIMEOUT=90 run_dosbox "$work" "$config" &
dosbox_pid=$! started=$(date +%s%N)
cpu_wait="$here/../tools/cpu_wait.sh"

screenshot() { dosbox_screenshot "$work" "$1"; }
fact() { "$facts" "$work/$1.png" | awk -v name="$2" '$1 == name { print $2 }'; }
failed=0
expect() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1 ($2)"; failed=1; fi
}

wait_for_dosbox_window
send_key F11  # sound capture on
sleep 8
send_key F11  # and off
# The music keeps DOSBox's time only where DOSBox got a CPU whenever it was ready to run.
waited=$("$cpu_wait" "$dosbox_pid") span=$((($(date +%s%N) - started) / 1000000))
sleep 0.5
screenshot show-1
sleep 1.2
screenshot show-2
expect "the show is a 320 x 200 frame" '[ "$(fact show-2 size)" = 320x200 ]'
expect "the spiral is drawn" '[ $(( $(fact show-1 balls) + $(fact show-2 balls) )) -gt 50 ]'
expect "text is typed" '[ "$(fact show-2 text)" -gt 200 ]'
expect "the text colour pulses" '[ "$(fact show-1 colour1)" != "$(fact show-2 colour1)" ]'

send_key Escape
# How far the zoom has come at a moment depends on DOSBox's speed: look until it has magnified
# the frame enough to show, or text mode has come.
magnified=""
for _ in $(seq 40); do
  sleep 0.5
  screenshot zoom
  [ "$(fact zoom size)" = 320x200 ] || break
  if [ "$(fact zoom edges)" -lt $(( $(fact show-2 edges) * 9 / 10 )) ]; then magnified=yes; break; fi
done
expect "the zoom magnifies the last frame" '[ -n "$magnified" ]'
dosbox_end_screen "$work" "$facts"
expect "the end screen is in text mode" \
  '[ "$(fact end-screen size)" != 320x200 ] && [ "$(fact end-screen lit)" -gt 10000 ]'
send_key Return
if wait "$dosbox_pid"; then
  dosbox_pid=""
  expect "a key ends the program with status 0" '[ "$(dosbox_status "$work")" = 0 ]'
  expect "no fault on DOSBox's console" 'dosbox_console_faults "$work"'
else
  dosbox_pid=""
  echo "FAIL: DOSBox did not finish"; failed=1
  dosbox_console_faults "$work" || true
fi

wave=$(ls "$work/shots"/*.wav 2>/dev/null | head -1)
if [ -n "$wave" ] && "$mono" "$wave" "$work/dosbox.raw" && "$match" "$work/capture.wav" "$work/dosbox.raw"; then
  echo "ok   the music is the emulated PC's"
elif [ -n "$wave" ] && "$cpu_wait" --starved "$waited" "$span"; then
  echo "skip: the music is the emulated PC's (needs a CPU whenever it is ready to run; DOSBox" \
    "waited $waited ms for one in $span ms)"
  [ "$failed" != 0 ] || failed=77
else
  echo "FAIL the music"; failed=1
fi
if [ "$failed" = 1 ]; then
  for shot in "$work"/*.png; do echo "$(basename "$shot"):" $("$facts" "$shot"); done
fi
exit "$failed"
