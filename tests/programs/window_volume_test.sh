#!/usr/bin/env bash
# The window's volume keys and Ctrl+Q under Xvfb: F8 silences what the device plays and brings it
# back, F9 and F10 change the level, the title says it for a few seconds (paused too), the level
# is remembered, none of them reaches the intro, and Ctrl+Q ends the program at once from the
# show, a pause and the end screen.
# usage: window_volume_test.sh PROGRAM
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program="$1"
work=$(mktemp -d)
intro=""
trap 'kill "$xvfb" $intro 2>/dev/null || true; rm -rf "$work"' EXIT
. "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
conf="$XDG_CONFIG_HOME/varnsel/intro.conf"
block=$((2 * 4096))  # more than a block of the device's: what it may have had before a change

start() { "$program" "$@" 2>"$work/err" & intro=$!; wait_for_window "$intro"; }
titled() { xdotool search --all --pid "$intro" --name "^$(printf '%s' "$1" | sed 's/[()]/\\&/g')\$" >/dev/null; }
ended() { ! kill -0 "$intro" 2>/dev/null; }
value() { sed -n "s/^$1 = //p" "$conf"; }
bytes() { stat -c %s "$work/sound.raw" 2>/dev/null || echo 0; }
grown_past() { [ "$(bytes)" -ge "$1" ]; }
# sound_from OFFSET: the bytes the device played from OFFSET on, once 50,000 more have come.
sound_from() {
  wait_until grown_past $(($1 + 50000)) && tail -c +$(($1 + 1)) "$work/sound.raw" | head -c 50000
}
nonzero() { tr -d '\0' | wc -c; }
# quit_from NAME: Ctrl+Q ends the program at once, with status 0.
quit_from() {
  xdotool key --window "$window" ctrl+q 2>/dev/null  # its releases find the window gone
  wait_until ended
  local gone=$?
  xdotool keyup ctrl q 2>/dev/null  # else the server holds them down for the next run
  wait "$intro"
  local status=$?
  intro=""
  check "Ctrl+Q from $1: ended (status $status)" $((gone || status))
}

# --- In the show: F8 silences the device and brings it back.
start
wait_until grown_past 100000
[ "$(sound_from $(($(bytes) - 50000)) | nonzero)" -gt 0 ]
check "before F8: the music is heard" $?
xdotool key --window "$window" F8
wait_until titled "Varnsel (muted)"
check "F8: the title says muted" $?
mark=$(($(bytes) + block))
silent=$(sound_from "$mark" | nonzero)
[ "$silent" -eq 0 ]
check "F8: silence from then on ($silent bytes not zero)" $?
xdotool key --window "$window" F8
wait_until titled "Varnsel (volume 100%)"
check "F8 again: the title says the level" $?
mark=$(($(bytes) + block))
heard=$(sound_from "$mark" | nonzero)
[ "$heard" -gt 0 ]
check "F8 again: heard again ($heard bytes not zero)" $?
xdotool key --window "$window" F10 F10
wait_until titled "Varnsel (volume 120%)"
check "F10 twice: volume 120%" $?
wait_until titled "Varnsel"
check "the title plain again a few seconds later" $?
quit_from "the show"
level=$(value volume)
[ "$level" = 120 ]
check "the level is remembered: volume = $level" $?

# --- Over --volume, in a pause: the notice shows and then goes, the level the keys set is kept.
start --volume 50
xdotool key --window "$window" Pause
wait_until titled "Varnsel (paused)"
xdotool key --window "$window" F9
wait_until titled "Varnsel (volume 40%)"
check "paused, F9 over --volume 50: volume 40%" $?
wait_until titled "Varnsel (paused)"
check "paused: the title says paused again a few seconds later" $?
quit_from "a pause"
level=$(value volume)
[ "$level" = 40 ]
check "the level the keys set is kept over --volume: volume = $level" $?

# --- On the end screen of --loop: the volume keys do not end it, Ctrl+Q does.
start --loop
xdotool key --window "$window" Escape
wait_seconds=60 wait_until titled "Varnsel (any key: the show again)"
check "--loop: the end screen" $?
xdotool key --window "$window" F8 F9 F10
wait_until titled "Varnsel (volume 40%)"
shown=$?
wait_until titled "Varnsel (any key: the show again)"
check "end screen: F8, F9, F10 change the level and leave the end screen on" $((shown || $?))
xdotool key --window "$window" F11
quit_from "the end screen, fullscreen"

# --- Without a sound device the title says so.
SDL_AUDIODRIVER=none start
xdotool key --window "$window" F10
wait_until titled "Varnsel (volume 50%, no sound device)"
check "no sound device: F10 says the level and that nothing plays" $?
quit_from "the show without sound"
start --mute
xdotool key --window "$window" F9
wait_until titled "Varnsel (volume 40%, sound off by --mute)"
check "--mute: F9 says the level and that --mute keeps it unheard" $?
quit_from "the show with --mute"

end_checks
