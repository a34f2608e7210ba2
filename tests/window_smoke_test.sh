#!/usr/bin/env bash
# The real window program under Xvfb: it opens its window with its icon, shows the show, ends
# on a real Esc release (and then any key) sent with xdotool, exits 0, and sleeps while it
# waits.
# usage: window_smoke_test.sh PROGRAM
set -euo pipefail
program="$1"
work=$(mktemp -d)
trap 'kill "$xvfb" "$intro" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb_display.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER=dummy

"$program" &
intro=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Varnsel$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "no window appeared"; exit 1; }
# The window carries the program's own 48 x 48 icon for the taskbar.
xprop -id "$window" _NET_WM_ICON | head -1 | grep -q 'Icon (48 x 48)' ||
  { echo "the window has no 48 x 48 icon"; exit 1; }

# CPU share over a few seconds of show, from /proc (user + system ticks).
ticks() { awk '{print $14 + $15}' "/proc/$intro/stat"; }
hz=$(getconf CLK_TCK)
sleep 1
before=$(ticks); sleep 4; after=$(ticks)
echo "cpu share over 4 s of show: $(( (after - before) * 100 / (4 * hz) ))% of one core"

xdotool key --window "$window" Escape
# The zoom (327 refreshes) and the end screen's slide follow; the end screen then waits for a
# key other than the last one the port holds.
for _ in $(seq 20); do
  sleep 1
  kill -0 "$intro" 2>/dev/null || break
  xdotool key --window "$window" space
done
if kill -0 "$intro" 2>/dev/null; then echo "still running after the keys"; exit 1; fi
wait "$intro"; status=$?
echo "exit status $status"
[ "$status" -eq 0 ]
