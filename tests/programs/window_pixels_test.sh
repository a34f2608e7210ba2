#!/usr/bin/env bash
# The window's pixels are the scaler's whichever way they reach the window: the X server's
# sampling where each of the picture's columns is a whole number of the window's, SDL's surface
# elsewhere. Paused a while into the show (so that most pictures were drawn in part), the window
# against F12's screenshot, which the scaler makes, in windows of either way, after fullscreen
# (the other way) and back, and on the end screen; around the 4:3 picture all black.
# usage: window_pixels_test.sh PROGRAM
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program="$1"
work=$(mktemp -d)
intro=""
trap 'kill "$xvfb" $intro 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER=dummy HOME="$work/home" XDG_PICTURES_DIR="$work/shots"
mkdir -p "$HOME"

shots() { grep -c '^varnsel-intro: screenshot: ' "$work/err"; }
titled() { xdotool search --all --pid "$intro" --name "$1" >/dev/null; }
size() { xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'; }
shows_colours() {
  [ "$(import -window "$window" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null ||
    echo 0)" -gt 16 ]
}

# same_as_screenshot: pauses, takes the window's picture and F12's, and resumes; true when the
# 4:3 picture in the window is the screenshot's pixel for pixel and the rest is black. Sets said.
same_as_screenshot() {
  local before width height w h x y
  before=$(shots)
  xdotool key --window "$window" Pause
  wait_until titled '\(paused\)$'
  import -window "$window" "$work/window.png" 2>/dev/null
  xdotool key --window "$window" F12
  wait_until test "$(shots)" -gt "$before"
  xdotool key --window "$window" Pause
  read -r width height < <(size)
  w=$((width < height * 4 / 3 ? width : height * 4 / 3))
  h=$((height < width * 3 / 4 ? height : width * 3 / 4))
  x=$(((width - w) / 2)) y=$(((height - h) / 2))
  convert "$work/window.png" -crop "${w}x${h}+$x+$y" +repage "$work/picture.png"
  # The borders: the picture's rectangle painted black over the window, whose brightest pixel
  # is then black.
  convert "$work/window.png" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" \
    "$work/borders.png"
  local shot differing brightest
  shot=$(sed -n 's/^varnsel-intro: screenshot: //p' "$work/err" | tail -n 1)
  differing=$(compare -metric AE "$shot" "$work/picture.png" null: 2>&1)
  brightest=$(convert "$work/borders.png" -format '%[max]' info:)
  said="${width}x$height, the picture ${w}x$h at +$x+$y: $differing pixels differ, borders' brightest $brightest"
  [ "$differing" = 0 ] && [ "$brightest" = 0 ]
}

start() {  # OPTIONS...: starts the program and waits for the show in its window
  "$program" --no-config "$@" 2>"$work/err" &
  intro=$!
  wait_for_window "$intro" && wait_for 20 shows_colours
}
stop() { kill -TERM "$intro" 2>/dev/null; wait "$intro" 2>/dev/null; intro=""; }

# The X server's way (whole-number widths, one with borders above and below) and SDL's.
for options in "--scale 1" "--scale 2" "--window 960x800" "--window 700x500"; do
  # shellcheck disable=SC2086
  start $options
  sleep 4
  same_as_screenshot
  check "$options, in the show: $said" $?
  stop
done

# 960 x 720 into fullscreen (1024 x 768, SDL's way) and back (the X server's), then the end
# screen (SDL's way again).
start
sleep 1
xdotool key --window "$window" F11
wait_for 10 test "$(size)" = "1024 768"
sleep 1
same_as_screenshot
check "fullscreen: $said" $?
xdotool key --window "$window" F11
wait_for 10 test "$(size)" = "960 720"
sleep 1
same_as_screenshot
check "back from fullscreen: $said" $?
xdotool key --window "$window" Escape
wait_for 30 titled '\(any key ends it\)$'
sleep 4  # the end screen slides in and rests
same_as_screenshot
check "the end screen: $said" $?
stop

end_checks
