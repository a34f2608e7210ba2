#!/usr/bin/env bash
# The real window program under Xvfb: its window with its icon, the show, a real Esc release and
# any key sent with xdotool, exit 0, and sleeping while it waits.
# usage: window_smoke_test.sh PROGRAM
set -euo pipefail
program="$1"
work=$(mktemp -d)
trap 'kill "$xvfb" "$intro" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tools/xvfb_display.sh"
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
# The window carries the program's own 48 x 48 icon for the taskbar (set just after the
# window is made, so it may come a moment after the window is found).
icon=""
for _ in $(seq 40); do
  # Read whole: a reader that stops early would leave xprop with SIGPIPE, a failure here.
  property=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null || true)
  if [[ "$property" == *"Icon (48 x 48)"* ]]; then
    icon=yes
    break
  fi
  sleep 0.05
done
[ -n "$icon" ] || { echo "the window has no 48 x 48 icon"; exit 1; }

# CPU share over a few seconds, from /proc (user + system ticks). The program sleeps while it
# waits for the retrace and for a key: a loop that spun instead would take a whole core.
ticks() { awk '{print $14 + $15}' "/proc/$intro/stat"; }
hz=$(getconf CLK_TCK)
most_share=50
cpu_share() {  # what
  local before after share
  before=$(ticks); sleep 4; after=$(ticks)
  share=$(( (after - before) * 100 / (4 * hz) ))
  echo "cpu share over 4 s of $1: $share% of one core"
  [ "$share" -lt "$most_share" ] || { echo "it does not sleep while it waits"; exit 1; }
}
sleep 1
cpu_share "show"

cpu_wait="$(dirname "$0")/../tools/cpu_wait.sh"
waited_before=$("$cpu_wait" "$intro")
xdotool key --window "$window" Escape
esc=$(date +%s%N)
# The zoom (327 refreshes, 4.7 s, ending on a few magnified pixels), a second of blank text
# screen and the end screen's slide follow, about 6.4 s in all as on the capture program's
# clock: the end screen must be in the window by 8 s (the window must not fall behind the
# machine's time, as it once did after the blank second).
blank="" shown=""
for _ in $(seq 60); do
  colours=$(import -window "$window" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null ||
    true)
  [[ "$colours" =~ ^[0-9]+$ ]] || colours=0
  if [ -z "$blank" ] && [ "$colours" -le 2 ]; then blank=yes; fi
  # The end screen: its 16 colours and the mixes of their edges where the scaling is not whole.
  if [ -n "$blank" ] && [ "$colours" -gt 16 ]; then
    shown=$((($(date +%s%N) - esc) / 1000000))
    break
  fi
  sleep 0.2
done
[ -n "$shown" ] || { echo "the end screen did not appear"; exit 1; }
echo "end screen in the window $shown ms after Esc"
# In time only where the program got a CPU whenever it was ready to run.
skipped=0
if [ "$shown" -gt 8000 ]; then
  waited=$(($("$cpu_wait" "$intro") - waited_before))
  "$cpu_wait" --starved "$waited" "$shown" || { echo "the end screen came too late"; exit 1; }
  echo "skip: the end screen by 8 s (needs a CPU whenever it is ready to run; it waited" \
    "$waited ms for one in $shown ms)"
  skipped=77
fi
# The end screen then waits for a key other than the last one the port holds.
cpu_share "end screen waiting for a key"
for _ in $(seq 20); do
  sleep 1
  kill -0 "$intro" 2>/dev/null || break
  xdotool key --window "$window" space
done
if kill -0 "$intro" 2>/dev/null; then echo "still running after the keys"; exit 1; fi
wait "$intro"; status=$?
echo "exit status $status"
[ "$status" -eq 0 ] || exit 1
exit $skipped
