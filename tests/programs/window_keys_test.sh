#!/usr/bin/env bash
# The window program's command line, first window size, renderer scaling and own keys under Xvfb:
# Pause, F12, fullscreen; on the end screen they must not end it (Alt alone then does).
# usage: window_keys_test.sh PROGRAM
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program="$1"
work=$(mktemp -d)
intro=""
trap 'kill "$xvfb" $intro 2>/dev/null || true; rm -rf "$work"' EXIT

# --- The command line, without a display.
DISPLAY= "$program" --help >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] && head -n 1 "$work/out" | grep -q '^usage: varnsel-intro' && [ ! -s "$work/err" ]
check "--help: usage on standard output, status $status" $?
# Each of the window's own keys is told of in --help, the man page and docs/window.md.
top="$(dirname "$0")/../.."
untold=""
for key in F8 F9 F10 F11 F12 Pause Alt+Enter Ctrl+Q; do
  for text in "$work/out" "$top/data/man/varnsel-intro.6" "$top/docs/window.md"; do
    grep -qF "$key" "$text" || untold="$untold $key in $(basename "$text")"
  done
done
[ -z "$untold" ]
check "the window's keys in --help, the man page and docs/window.md (missing:${untold:- none})" $?
DISPLAY= "$program" --version >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] && grep -qx 'varnsel-intro [0-9.]*' "$work/out"
held=$?
check "--version: $(cat "$work/out"), status $status" $held
for bad in "--bogus" "--scale 0" "--volume 300" "--window 10x10" "extra"; do
  # shellcheck disable=SC2086
  DISPLAY= "$program" $bad >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && grep -q '^varnsel-intro: ' "$work/err" &&
    grep -qx '(try --help)' "$work/err"
  check "'$bad': usage error on standard error, status $status" $?
done

. "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER=dummy
# Screenshots go where the desktop's user-dirs.dirs says.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
echo 'XDG_PICTURES_DIR="$HOME/Shots"' >"$XDG_CONFIG_HOME/user-dirs.dirs"

start() {  # OPTIONS...: starts the program, waits for its window
  "$program" "$@" 2>"$work/err" &
  intro=$!
  wait_for_window "$intro"
}
stop() { kill -TERM "$intro" 2>/dev/null; wait "$intro" 2>/dev/null; intro=""; }
size() { xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
picture() { import -window "$window" "$1" 2>/dev/null; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

# --- The first window's size: the largest multiple of 320 x 240 on this 1024 x 768 screen,
# or what the command line says.
for case in ":960x720" "--scale 1:320x240" "--scale 2:640x480" "--window 700x500:700x500"; do
  options="${case%%:*}" expected="${case##*:}"
  # shellcheck disable=SC2086
  start $options
  sleep 0.3
  got=$(size)
  stop
  [ "$got" = "$expected" ]
  check "window with '${options:-no options}': $got, expected $expected" $?
done

# --- A window larger than the screen is held to it, and says so.
start --window 16384x16384
sleep 0.3
got=$(size)
stop
[ "$got" = "1024x768" ] &&
  grep -qx 'varnsel-intro: a 16384x16384 window does not fit the screen: 1024x768 instead' "$work/err"
held=$?
check "--window 16384x16384: $got, said: $(cat "$work/err")" $held

# --- Fullscreen on an X server without a window manager (which draws no frames): the window
# fills the screen; F11 and Alt+Enter go back and forth.
placement() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h "+" x "+" y}'
}
placed() { [ "$(placement)" = "$1" ]; }
start --fullscreen
wait_for 10 placed "1024x768+0+0"
first=$(placement)
xdotool key --window "$window" F11
wait_for 10 placed "960x720+32+24"
second=$(placement)
xdotool key --window "$window" alt+Return
wait_for 10 placed "1024x768+0+0"
third=$(placement)
stop
[ "$first" = "1024x768+0+0" ] && [ "$second" = "960x720+32+24" ] &&
  [ "$third" = "1024x768+0+0" ] && [ ! -s "$work/err" ]
held=$?
check "--fullscreen, F11, Alt+Enter: $first; $second; $third; said: $(cat "$work/err")" $held

# --- Scaled by SDL's renderer (here a software one) instead: the show is in the window too.
# Sets colours to the number in the window's picture; true where it is the show's (over 16).
shows_colours() {
  picture "$work/shown.png"
  colours=$(identify -format '%k' "$work/shown.png" 2>/dev/null || echo 0)
  [ "$colours" -gt 16 ]
}
start --scaling gpu
wait_for 20 shows_colours
stop
[ "$colours" -gt 16 ]
check "--scaling gpu: the show in the window ($colours colours)" $?

# --- Without a sound device (ALSA here finds no card, unless the machine has one) only the
# program's own line reaches standard error, not the audio library's.
SDL_AUDIODRIVER=alsa start
sleep 1
stop
[ "$(grep -vc '^varnsel-intro: ' "$work/err")" -eq 0 ] && [ "$(wc -l <"$work/err")" -le 1 ]
held=$?  # before the message's command substitution sets $? anew
check "sound through ALSA: standard error holds only the program's line: $(head -c 200 "$work/err")" $held

# --- Pause freezes the picture and names itself in the title; Pause again goes on.
# The window's title matches $1 (--all: without it xdotool takes any window of the pid).
titled() { xdotool search --all --pid "$intro" --name "$1" >/dev/null; }
# At least $1 screenshots named on standard error.
shots() { [ "$(grep -c '^varnsel-intro: screenshot: ' "$work/err")" -ge "$1" ]; }
start
wait_for 20 shows_colours
xdotool key --window "$window" Pause
wait_for 10 titled '^Varnsel \(paused\)$'
check "paused: the title says so" $?
picture "$work/paused-1.png"; sleep 1.5; picture "$work/paused-2.png"
same "$work/paused-1.png" "$work/paused-2.png"
check "paused: the picture stands still for 1.5 s" $?

# --- F12, paused in the show: the picture as the window shows it, pixel for pixel (960 x 720 in
# RGB), in the pictures folder and named on stderr.
xdotool key --window "$window" F12
wait_until grep -q '^varnsel-intro: screenshot: ' "$work/err"
shot=$(sed -n 's/^varnsel-intro: screenshot: //p' "$work/err" | tail -n 1)
kind=$(identify -format '%wx%h %[png:IHDR.color-type-orig]' "$shot" 2>/dev/null)
[ -n "$shot" ] && [ "$(dirname "$shot")" = "$HOME/Shots" ] && [ "$kind" = "960x720 2" ] &&
  same "$shot" "$work/paused-1.png"
held=$?
check "F12 in the show: $kind at '$shot', the window's own pixels" $held
xdotool key --window "$window" Pause
moved() { picture "$work/resumed.png" && ! same "$work/paused-1.png" "$work/resumed.png"; }
wait_for 10 moved
check "resumed: the picture moves again" $?

# --- On the end screen, the window's keys do not end it; Alt alone does.
xdotool key --window "$window" Escape
wait_for 30 titled '^Varnsel \(any key ends it\)$'
check "end screen: the title says how to leave it" $?
sleep 4  # the end screen, its title set as the text mode begins, slides in and rests
picture "$work/end-1.png"
xdotool key --window "$window" F11
sleep 0.5
xdotool key --window "$window" F11 alt+Return
sleep 0.5
xdotool key --window "$window" alt+Return Pause
sleep 0.3
xdotool key --window "$window" Pause F12
wait_for 10 shots 2
kill -0 "$intro" 2>/dev/null
check "end screen: still on after F11, Alt+Enter, Pause and F12 (twice each)" $?
shot=$(sed -n 's/^varnsel-intro: screenshot: //p' "$work/err" | tail -n 1)
[ "$(identify -format '%wx%h %[png:IHDR.color-type-orig]' "$shot" 2>/dev/null)" = "960x720 2" ] &&
  same "$shot" "$work/end-1.png"
held=$?
check "F12 on the end screen: $(identify -format '%wx%h, colour type %[png:IHDR.color-type-orig]' "$shot" 2>/dev/null)" $held
xdotool key --window "$window" Alt_L
ended=""
for _ in $(seq 200); do
  kill -0 "$intro" 2>/dev/null || { ended=yes; break; }
  sleep 0.1
done
[ -n "$ended" ] && wait "$intro"
status=$?
intro=""
[ -n "$ended" ] && [ "$status" -eq 0 ]
check "end screen: Alt alone ends it (status $status)" $?

# --- The window's name is the menu entry's.
name=$(sed -n 's/^Name=//p' "$(dirname "$0")/../../data/varnsel-intro.desktop")
[ "$name" = Varnsel ]
check "the desktop entry's name is the window's: '$name'" $?

# --- --loop: a key on the end screen starts the show again from power-on, whose own Esc then
# ends it again (the key held across the power-on is not the new PC's).
XDG_PICTURES_DIR="$work/env shots" start --loop
sleep 1
xdotool key --window "$window" Escape
wait_for 30 titled '^Varnsel \(any key: the show again\)$'
check "--loop, end screen: the title says a key shows it again" $?
# A key once the end screen has slid in: pressed until the show is there again, its title plain.
again() { xdotool key --window "$window" space && sleep 0.5 && titled '^Varnsel$'; }
wait_for 30 again
wait_for 20 shows_colours
kill -0 "$intro" 2>/dev/null && [ "$colours" -gt 16 ] &&
  titled '^Varnsel$'
check "--loop: after a key the show again ($colours colours), the title plain" $?
# XDG_PICTURES_DIR set in the environment wins over user-dirs.dirs.
xdotool key --window "$window" F12
wait_until grep -q '^varnsel-intro: screenshot: ' "$work/err"
shot=$(sed -n 's/^varnsel-intro: screenshot: //p' "$work/err" | tail -n 1)
[ "$(dirname "$shot")" = "$work/env shots" ] && [ -s "$shot" ]
check "XDG_PICTURES_DIR in the environment: the screenshot at '$shot'" $?
xdotool key --window "$window" Escape
wait_for 30 titled '^Varnsel \(any key: the show again\)$'
check "--loop: the second show ends on Esc as the first did" $?
stop

end_checks
