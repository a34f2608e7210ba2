#!/usr/bin/env bash
# The window's place and size under a window manager (openbox, on a 1280 x 1024 screen whose work
# area its margins make smaller) and without one: the place given back is the place left, start
# after start and after fullscreen; a window too large for the screen fits it frame and all.
# usage: window_placement_test.sh PROGRAM
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program="$1"
work=$(mktemp -d)
intro="" openbox="" xvfb=""
trap 'kill $intro $openbox $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
. "$(dirname "$0")/../tools/xvfb_display.sh"
export SDL_AUDIODRIVER=dummy

start() { "$program" "$@" 2>"$work/err" & intro=$!; wait_for_window "$intro" && wait_until shown; }
stop() { kill -TERM "$intro" 2>/dev/null; wait "$intro" 2>/dev/null; intro=""; }
# Shown: mapped, and under a window manager framed by it.
shown() {
  xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' &&
    { [ -z "$openbox" ] || xprop -id "$window" _NET_WM_DESKTOP 2>/dev/null | grep -q '= '; }
}
# The inside as WIDTHxHEIGHT+X+Y.
inside() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h "+" x "+" y}'
}
# The whole window, frame and all, as LEFT TOP RIGHT BOTTOM (its last pixels' neighbours).
outer() {
  local extents
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  inside | tr 'x+' '  ' | awk -v e="${extents:-0,0,0,0}" '{split(e, f, ",")
    print $3 - f[1], $4 - f[3], $3 + $1 + f[2], $4 + $2 + f[4]}'
}
is_inside() { [ "$(inside)" = "$1" ]; }
value() { sed -n "s/^$1 = //p" "$XDG_CONFIG_HOME/varnsel/intro.conf"; }
# within LEFT TOP RIGHT BOTTOM: the whole window lies there.
within() {
  outer | awk -v l="$1" -v t="$2" -v r="$3" -v b="$4" \
    '{exit !($1 >= l && $2 >= t && $3 <= r && $4 <= b)}'
}

# starts NAME OPTIONS...: five starts in a row, each ended by SIGTERM; the window comes back
# where the last left it, and the settings keep that place.
starts() {
  local name="$1" places="" first="" held=0
  shift
  rm -rf "$XDG_CONFIG_HOME/varnsel"
  for run in 1 2 3 4 5; do
    start "$@"
    got=$(inside)
    stop
    places="$places $got"
    [ -z "$first" ] && first="$got"
    [ "$got" = "$first" ] && [ "$(value place)" = "$(echo "$got" | cut -d+ -f2,3 | tr + ,)" ] ||
      held=1
  done
  check "$name: five starts, the same place each time:$places" $held
}

# there_and_back NAME: F11 fills the screen, F11 again puts the window back at $before.
there_and_back() {
  xdotool key --window "$window" F11
  wait_until is_inside 1280x1024+0+0
  local filled=$?
  xdotool key --window "$window" F11
  wait_until is_inside "$before"
  local held=$((filled || $?))
  check "$1: F11 twice: $before, then fullscreen, then back at $(inside)" $held
}

# --- Under openbox: a work area of 16,40 to 1280,1024 (its margins), frames of its own.
start_xvfb "$work" 24 1280x1024
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>40</top><bottom>0</bottom><left>16</left><right>0</right></margins>
</openbox_config>
XML
start_openbox "$work" "$work/rc.xml"
held=$?
check "openbox started, work area: $(xprop -root _NET_WORKAREA | cut -d= -f2 | cut -d, -f1-4)" $held

starts "openbox"
# A place of the user's, off the middle, is where the inside comes, frame and all around it.
mkdir -p "$XDG_CONFIG_HOME/varnsel"
printf 'window = 640x480\nplace = 100,120\n' >"$XDG_CONFIG_HOME/varnsel/intro.conf"
start
got=$(inside)
stop
[ "$got" = 640x480+100+120 ] && [ "$(value place)" = 100,120 ]
held=$?
check "openbox: a remembered place, 100,120: the inside at $got, kept as $(value place)" $held
start
before=$(inside)
within 16 40 1280 1024
held=$?  # before the message's command substitutions set $? anew
check "openbox: the window, $before, lies whole in the work area ($(outer))" $held
there_and_back openbox
stop

# Started fullscreen, as remembered: left with F11 the window is at the place it was left.
sed -i 's/^fullscreen = .*/fullscreen = yes/' "$XDG_CONFIG_HOME/varnsel/intro.conf"
start
xdotool key --window "$window" F11
wait_until is_inside "$before"
held=$?
check "openbox: started fullscreen, F11: at $(inside), where it was left ($before)" $held
stop
start
got=$(inside)
stop
[ "$got" = "$before" ]
check "openbox: after a run left in a window: $got" $?

# A window larger than the work area: inside and frame fit it, and the program says so.
rm -rf "$XDG_CONFIG_HOME/varnsel"
start --window 3000x2000
got=$(inside)
whole=$(outer)
within 16 40 1280 1024
fits=$?
stop
said=$(cat "$work/err")
[ "$fits" -eq 0 ] && [[ "$said" == "varnsel-intro: a 3000x2000 window does not fit the screen: ${got%%+*} instead" ]]
check "openbox: --window 3000x2000: $got, whole window $whole; said: $said" $?
kill "$openbox" "$xvfb"
wait "$openbox" "$xvfb" 2>/dev/null
openbox=""

# --- Without a window manager.
start_xvfb "$work" 24 1280x1024
starts "no window manager"
start
before=$(inside)
there_and_back "no window manager"
stop
start --window 3000x2000
got=$(inside)
stop
[ "$got" = 1280x1024+0+0 ]
check "no window manager: --window 3000x2000: $got" $?

end_checks
