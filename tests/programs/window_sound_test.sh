#!/usr/bin/env bash
# The window program plays the same music as a capture: what SDL's disk audio driver records
# from the window program holds the capture's WAV.
# usage: window_sound_test.sh WINDOW_PROGRAM CAPTURE_PROGRAM SOUND_MATCH
set -euo pipefail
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
kill -TERM "$intro"
wait "$intro"
"$match" "$work/capture.wav" "$work/window.raw"
