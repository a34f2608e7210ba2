#!/usr/bin/env bash
# The capture built for Windows, under Wine, writes the native capture's files byte for byte for
# the same options: pictures of the show, the zoom and the end screen, the sound as a file and on
# standard output; an existing file is replaced; --video says in one line that it is not there.
# usage: windows_capture_test.sh WINDOWS_CAPTURE NATIVE_CAPTURE
set -uo pipefail
windows="$1" native="$2"
. "$(dirname "$0")/../tools/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/native" "$work/windows"
# Wine's drive Z: is this machine's root.
z() { echo "Z:${1//\//\\}"; }

# Refreshes of the show, of the zoom (Esc at 20 s) and of the end screen; the sound of it all.
options=(--esc 20 --until 29 --frames 700-2000 --every 130)
"$native" "${options[@]}" --wav "$work/native/sound.wav" "$work/native" 2>/dev/null
# A file already there, longer than the sound, is replaced whole.
head -c 3000000 /dev/zero >"$work/windows/sound.wav"
wine "$windows" "${options[@]}" --wav "$(z "$work/windows/sound.wav")" "$(z "$work/windows")" \
  2>"$work/windows.log"
check "the Windows capture ends with status 0" $?
for file in "$work/native"/*; do
  name=$(basename "$file")
  cmp -s "$file" "$work/windows/$name"
  check "$name is the native capture's, byte for byte" $?
done
[ "$(ls "$work/windows" | wc -l)" -eq "$(ls "$work/native" | wc -l)" ]
check "nothing else is left in the folder" $?

"$native" --until 3 --wav - 2>/dev/null >"$work/native.wav"
wine "$windows" --until 3 --wav - 2>/dev/null >"$work/windows.wav"
cmp -s "$work/native.wav" "$work/windows.wav"
check "the sound on standard output is the native capture's, byte for byte" $?


message=$(wine "$windows" --until 1 --video "$(z "$work/show.mp4")" 2>&1 >/dev/null)
status=$?

[ "$status" -eq 1 ] && [ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] &&
  [[ "$message" == *"writes no video"* ]] && [ ! -e "$work/show.mp4" ]
check "--video says in one line that this build writes none ($status: $message)" $?

# grep reads it all: a grep -q that stops at the match would close the pipe under a program
# still writing, whose write then fails.
wine "$windows" --help | grep -- '--wav' >/dev/null
check "--help prints the options" $?
end_checks
