#!/usr/bin/env bash
# The window program plays the same music as a capture: what SDL's disk audio driver records
# from the window program holds the capture's WAV.
# usage: window_sound_test.sh WINDOW_PROGRAM CAPTURE_PROGRAM SOUND_MATCH
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program="$1" capture="$2" match="$3"
work=$(mktemp -d)
trap 'kill "$xvfb" "$intro" 2>/dev/null || true; rm -rf "$work"' EXIT
intro=""

"$capture" --until 10 --wav "$work/capture.wav" 2>/dev/null

. "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb "$work"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/window.raw" "$program" 2>/dev/null &
intro=$!
sleep 9
# The music keeps its time only where the machine keeps up with the real time.
waited=$("$(dirname "$0")/../tools/cpu_wait.sh" "$intro")
kill -TERM "$intro"
wait "$intro"
check "the program ends on SIGTERM with status 0" $?
intro=""
"$match" --live "$work/capture.wav" "$work/window.raw" >"$work/match.txt"
matched=$?
check_in_time "the window's sound holds the capture's music: $(tr '\n' ' ' <"$work/match.txt")" \
  $matched "$waited" 9000
end_checks
