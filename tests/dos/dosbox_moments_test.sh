#!/usr/bin/env bash
# Fixed moments of the show in DOSBox, byte for byte the emulated PC's: DOSBox's screenshot of
# each still MOMENTS.EXE picture against the PC's screen memory and DAC for the same moment.
# usage: dosbox_moments_test.sh MOMENTS.EXE DOS_MOMENTS_DUMP DOS_FRAME_MATCH
set -euo pipefail
moments="$1" dump="$2" match="$3"
here="$(dirname "$0")"
. "$here/dosbox.sh"
. "$here/../tools/xvfb_display.sh"
work=$(mktemp -d)
xvfb="" dosbox_pid=""
trap 'kill $dosbox_pid $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

"$dump" "$work"
dosbox_drive "$work" "$moments"
dosbox_batch "$work" MOMENTS.EXE
mkdir -p "$work/shots"
start_xvfb "$work"
dosbox_key_map "$work"
config=$'[sdl]\noutput=surface\nmapperfile='"$work/keys.map"$'\n[dosbox]\ncaptures='"$work/shots"$'\n[cpu]\ncycles=max\n[mixer]\nnosound=true'
SDL_VIDEODRIVER=x11 DOSBOX_TIMEOUT=200 run_dosbox "$work" "$config" &
dosbox_pid=$!


# The newest screenshot once two in a row are the same picture.
settled_screenshot() {
  local previous="" count newest
  for _ in $(seq 120); do
    count=$(ls "$work/shots" | wc -l)
    send_key F12 || true
    for _ in $(seq 40); do
      [ "$(ls "$work/shots" | wc -l)" -gt "$count" ] && break
      sleep 0.1
    done
    newest=$(ls -t "$work/shots"/*.png 2>/dev/null | head -1)
    if [ -n "$newest" ] && [ -n "$previous" ] && cmp -s "$newest" "$previous"; then
      echo "$newest"; return 0
    fi
    previous="$newest"
    sleep 0.3
  done
  return 1
}

failed=0
for n in 0 1 2 3 4 5; do
  if ! shot=$(settled_screenshot); then
    echo "FAIL moment $n: no steady screenshot"; tail -5 "$work/dosbox.log"; exit 1
  fi
  if "$match" "$work/moment-$n.bin" "$shot"; then
    echo "ok   moment $n"
  else
    echo "FAIL moment $n"; failed=1
  fi
  send_key space
done
wait "$dosbox_pid" || { echo "FAIL: DOSBox did not finish"; exit 1; }
dosbox_pid=""
dosbox_console_faults "$work" || { echo "FAIL: a fault on DOSBox's console (above)"; failed=1; }
[ "$(dosbox_status "$work")" = 0 ] || { echo "FAIL: MOMENTS.EXE ended with $(dosbox_status "$work")"; failed=1; }
exit "$failed"
