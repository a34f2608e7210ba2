#!/usr/bin/env bash
# The window program built for Windows, under Wine in Xvfb: it answers --version and a wrong
# option on the console; its window opens and shows the show, F12 writes a PNG into the user's
# Pictures folder, its sound (SDL's disk driver) is the capture's, Esc brings the zoom and the
# end screen, a key ends it with status 0, and its settings are written where Windows keeps
# them (%APPDATA%\Varnsel\intro.conf). WINEPREFIX names the Wine prefix to run in.
# usage: windows_window_test.sh WINDOWS_INTRO NATIVE_CAPTURE SOUND_MATCH
set -uo pipefail
program="$1" capture="$2" match="$3"
. "$(dirname "$0")/../tools/checks.sh"
work=$(mktemp -d)
intro="" xvfb=""
trap 'kill "$xvfb" "$intro" 2>/dev/null || true; rm -rf "$work"' EXIT
# Ended by ctest's timeout, it still stops the server and Wine's program.
trap 'exit 1' INT TERM
export WINEDEBUG=-all

. "$(dirname "$0")/../tools/xvfb_display.sh"
# First: Wine's desktop process, which its first program starts, keeps the display it found.
start_xvfb "$work"
# The user's folders as this Wine prefix has them, on this machine's side.
profile=$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')
app_data=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
pictures=$(winepath -u "$profile\\Pictures" 2>/dev/null)
settings=$(winepath -u "$app_data\\Varnsel\\intro.conf" 2>/dev/null)
mkdir -p "$pictures"
rm -f "$settings"
before=$(ls "$pictures" | grep -c '^varnsel-.*\.png$' || true)

"$capture" --until 10 --wav "$work/capture.wav" 2>/dev/null

# A GUI program, it still answers on the console it was started from.
version=$(wine "$program" --version 2>/dev/null | tr -d '\r')
[ "$version" = "varnsel-intro $(sed -n 's/^project(varnsel_intro VERSION \([0-9.]*\).*/\1/p' \
  "$(dirname "$0")/../../CMakeLists.txt")" ]
check "--version prints its version ($version)" $?
wine "$program" --no-such-option >/dev/null 2>"$work/usage.log"
status=$?
[ "$status" -eq 2 ] && grep -q "unknown option '--no-such-option'" "$work/usage.log"
check "a wrong option is named on standard error, with status 2 ($status)" $?
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$(winepath -w "$work/window.raw")" \
  wine "$program" --window 640x480 >"$work/out.log" 2>&1 &
intro=$!
window=""
for _ in $(seq 400); do
  window=$(xdotool search --name '^Varnsel$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ]
check "its window opens" $?
started=$(date +%s%N)

# A picture of the show has the chequer, the spiral and the amber text: many colours.
shows() {
  colours=$(import -window root png:- 2>/dev/null | identify -format '%k' - 2>/dev/null || echo 0)
  [ "$colours" -gt 8 ]
}
wait_for 20 shows
check "the window shows the show ($colours colours on the screen)" $?

xdotool key --window "$window" F12 2>/dev/null
shot=""
for _ in $(seq 100); do
  shot=$(ls -t "$pictures" | grep '^varnsel-.*\.png$' | head -1 || true)
  [ "$(ls "$pictures" | grep -c '^varnsel-.*\.png$' || true)" -gt "$before" ] && break
  shot=""
  sleep 0.05
done
[ -n "$shot" ] && [ "$(identify -format "%m %wx%h" "$pictures/$shot" 2>/dev/null)" = "PNG 640x480" ]
check "F12 writes the picture as the window shows it, a 640 x 480 PNG, into Pictures (${shot:-none})" $?
[ -n "$shot" ] && rm -f "$pictures/$shot"

# The sound of the first ten seconds, held against the capture's: it keeps the show's time only
# where the program got a CPU whenever it was ready to run.
sleep 8
waited=$("$(dirname "$0")/../tools/cpu_wait.sh" "$intro")
span=$((($(date +%s%N) - started) / 1000000))
[ "$(stat -c %s "$work/window.raw" 2>/dev/null || echo 0)" -gt 500000 ] &&
  "$match" "$work/capture.wav" "$work/window.raw" >"$work/match.log" 2>&1
matched=$?
check_in_time "its sound is the capture's ($(tail -1 "$work/match.log" 2>/dev/null))" "$matched" \
  "$waited" "$span"

xdotool key --window "$window" Escape 2>/dev/null
end_screen=""
for _ in $(seq 100); do
  # The end screen's title is magenta: a colour the show never has.
  # Read whole: a reader that stops early would end import with SIGPIPE, a failure here.
  magenta=$(import -window root -depth 8 txt:- 2>/dev/null | grep -c -i '#AA00AA' || true)
  if [ "${magenta:-0}" -gt 0 ]; then
    end_screen=yes
    break
  fi
  sleep 0.3
done
[ -n "$end_screen" ]
check "Esc brings the zoom and then the end screen" $?

xdotool key --window "$window" space 2>/dev/null
status=0
for _ in $(seq 400); do
  kill -0 "$intro" 2>/dev/null || break
  sleep 0.05
done
wait "$intro" || status=$?
intro=""
check "a key ends it with status 0 (status $status)" "$status"
grep -q '^volume = ' "$settings" 2>/dev/null
check "its settings are written in %APPDATA%\\Varnsel\\intro.conf" $?
end_checks
