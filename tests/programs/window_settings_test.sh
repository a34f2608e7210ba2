#!/usr/bin/env bash
# The window program's remembered settings under Xvfb: written at exit (SIGTERM included) and
# read at start; the command line wins for its run and is not written back; a broken file is
# named in one line, ignored and left as it is; --no-config neither reads nor writes it.
# usage: window_settings_test.sh PROGRAM
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program="$1"
work=$(mktemp -d)
intro=""
trap 'kill "$xvfb" $intro 2>/dev/null || true; rm -rf "$work"' EXIT
. "$(dirname "$0")/../tools/xvfb_display.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER=dummy
conf="$XDG_CONFIG_HOME/varnsel/intro.conf"

start() { "$program" "$@" 2>"$work/err" & intro=$!; wait_for_window "$intro"; sleep 0.5; }
stop() { kill -TERM "$intro" 2>/dev/null; wait "$intro" 2>/dev/null; intro=""; }
placement() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h "+" x "+" y}'
}
value() { sed -n "s/^$1 = //p" "$conf"; }

# --- No file: the first window, and at exit its size and place, fullscreen and volume.
start
stop
[ "$(value window)" = 960x720 ] && [ "$(value place)" = 32,24 ] &&
  [ "$(value fullscreen)" = no ] && [ "$(value volume)" = 100 ] && [ ! -s "$work/err" ]
held=$?
check "written at exit: $(grep -v '^#' "$conf" 2>/dev/null | tr '\n' ' ')" $held

# --- An edited file is read at start; fullscreen left with F11 is written as no.
printf 'window = 640x480\nplace = 10,20\nfullscreen = yes\nvolume = 70\n' >"$conf"
start
first=$(placement)
xdotool key --window "$window" F11
sleep 0.5
second=$(placement)
stop
[ "$first" = 1024x768+0+0 ] && [ "$second" = 640x480+10+20 ] && [ "$(value fullscreen)" = no ] &&
  [ "$(value window)" = 640x480 ] && [ "$(value place)" = 10,20 ] && [ "$(value volume)" = 70 ]
held=$?
check "read at start: $first, then $second after F11; written: fullscreen $(value fullscreen)" $held

# --- The command line wins for its run and is not written back.
start --window 700x500 --volume 150
got=$(placement)
stop
[ "${got%%+*}" = 700x500 ] && [ "$(value window)" = 640x480 ] && [ "$(value volume)" = 70 ]
held=$?
check "the command line's 700x500 and volume 150 win ($got) and are not kept: $(value window), $(value volume)" $held

# --- A broken file: one line, ignored (the first window), left as it is at exit.
printf 'window = 640x480\nvolume = loud\n' >"$conf"
cp "$conf" "$work/broken"
start
got=$(placement)
stop
[ "$got" = 960x720+32+24 ] && cmp -s "$conf" "$work/broken" && [ "$(wc -l <"$work/err")" -eq 1 ] &&
  grep -qx "varnsel-intro: settings ignored and left as they are: $conf: line 2: volume: 'loud' is not a whole number from 0 to 200" "$work/err"
held=$?
check "a broken file: $got, said: $(cat "$work/err")" $held

# --- --no-config: neither read nor written.
printf 'fullscreen = yes\n' >"$conf"
cp "$conf" "$work/kept"
start --no-config
got=$(placement)
stop
[ "$got" = 960x720+32+24 ] && cmp -s "$conf" "$work/kept"
check "--no-config: $got, the file untouched" $?

# --- An unreadable file (a folder in its place): one line, the run goes on.
rm -f "$conf"
mkdir "$conf"
start
got=$(placement)
stop
[ "$got" = 960x720+32+24 ] && [ -d "$conf" ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
  grep -q "^varnsel-intro: settings ignored and left as they are: $conf: " "$work/err"
held=$?
check "an unreadable file: $got, said: $(cat "$work/err")" $held

end_checks
