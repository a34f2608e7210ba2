#!/usr/bin/env bash
# The capture program against hostile paths and arguments: refusals before the show, pipes,
# devices and links written through, no unfinished file if interrupted, the same bytes each run.
# usage: capture_program_test.sh PROGRAM
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program=$(realpath "$1")
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

# One row: the status wanted, what it shows, a check run afterwards, then the arguments. The
# check sees $work, and out and err (what the program wrote) in it.
row() {  # want what check arguments...
  local want="$1" what="$2" condition="$3"; shift 3
  (cd "$work" && "$program" "$@" >out 2>err)
  local got=$?
  [ "$got" -eq "$want" ] && (cd "$work" && eval "$condition")
  local held=$?  # before the message's own commands change $?
  check "$what: status $got (wanted $want), said: $(head -c 300 "$work/err" | tr '\n' ' ')" $held
}
said() { grep -q -- "$1" err; }
one_line() { [ "$(wc -l <err)" -eq 1 ]; }
no_parts() { [ -z "$(find . -maxdepth 1 -name '*.part' ! -name leftover.wav.part)" ]; }  # but the leftover made above

# Made before the rows: a WAV of one second as a regular file, to compare with.
"$program" --until 1 --wav "$work/one.wav" 2>/dev/null
data_bytes=$(od -An -tu4 -j40 -N4 "$work/one.wav" | tr -d ' ')
[ "$(stat -c %s "$work/one.wav")" -eq $((44 + data_bytes)) ] && [ "$data_bytes" -gt 99000 ]
check "one second of sound: a header that names the $data_bytes bytes after it" $?
same_sound() { cmp -s "$1" one.wav; }
same_samples() { cmp -s <(tail -c +45 "$1") <(tail -c +45 one.wav); }

mkdir "$work/folder" "$work/leftover.wav.part" "$work/probed" "$work/locked"
mkfifo "$work/fifo"
echo "old" >"$work/target.wav"
ln -s target.wav "$work/link.wav"
ln -s missing.wav "$work/dangling.wav"
echo "mine" >"$work/probed/.write-check.part"
echo "mine" >"$work/probed/.varnsel-capture-probe"
chmod 555 "$work/locked"

# --- Usage errors: status 2, nothing run.
row 2 "unknown option" "said 'unknown option'" --bogus
row 2 "unreadable key time" true --key 1x:81
row 2 "scancode out of range" true --key 1:100
row 2 "every 0" true --every 0 frames
row 2 "range backwards" true --frames 9-3 frames
row 2 "an empty folder name" "said 'name is empty'" ""
row 2 "an empty WAV name" "said \"is not a file name\"" --wav ""
row 2 "frames without a folder" "said 'give an output folder'" --frames 5-10
row 2 "a WAV longer than its 32-bit sizes hold" "said 'at most 43195 s'" \
  --until 43196 --wav long.wav
row 2 "a video of no known container" "said '.mp4 (H.264 and AAC)'" --video show.avi
row 2 "a lossless MP4" "said 'only a .mkv video holds lossless'" --lossless --video show.mp4
row 2 "a video with gaps" "said 'a video shows every refresh from the first to the last'" \
  --every 2 --video show.mkv
row 2 "an odd video size" "said 'both even'" --video-size 641x480 --video show.mp4
row 2 "no frames a second" "said 'from 1 to 70'" --fps 0 --video show.mp4
row 2 "a video to standard output" "said 'is not a file name'" --video -
row 2 "two outputs named as one file" "said '\-\-wav and \-\-opl name one file'" \
  --until 1 --wav same.out --opl same.out
row 2 "two outputs, one through a link" "said '\-\-music and \-\-opl name one file'" \
  --until 1 --music link.wav --opl target.wav
# Outputs that would land in one file, by any spelling: a table of the arguments and what the
# refusal says. The folders named are not there yet.
one_file=(
  "--frames 0-5 --wav clash/frame-000003.png clash|the run writes refresh 3"
  "--frames 0-5 --wav clash/frame-000003.png clash/|the run writes refresh 3"
  "--frames 0-5 --opl clash/./frame-000004.png ./clash//|the run writes refresh 4"
  "--wav - --opl /dev/stdout|--wav and --opl name one file"
  "--music /dev/stdout --wav -|--wav and --music name one file"
)
for case in "${one_file[@]}"; do
  IFS='|' read -r arguments refusal <<<"$case"
  # shellcheck disable=SC2086  # the arguments are words
  row 2 "one file twice: $arguments" "said '$refusal' && [ ! -e clash ] && [ ! -s out ]" \
    --until 1 $arguments
done
(cd "$work" && "$program" --until 1 --wav - >&- 2>err)
status=$?
[ "$status" -eq 2 ] && grep -q 'standard output is closed' "$work/err"
check "--wav - with standard output closed: status $status, said: $(head -c 200 "$work/err")" $?
[ ! -e "$work/long.wav" ] && [ ! -e "$work/frames" ] && [ ! -e "$work/same.out" ] &&
  [ "$(cat "$work/target.wav")" = old ] && [ -z "$(find "$work" -name 'show.*')" ]
check "usage errors write nothing" $?

# --- Paths that cannot be written: one line with the reason, status 1, before the show runs.
row 1 "WAV in a missing folder" \
  "one_line && said 'missing/x.wav: No such file or directory' && [ -z \"\$(ls frames)\" ]" \
  --until 30 --frames 0- frames --wav missing/x.wav
row 1 "a folder as the WAV" "one_line && said 'folder: Is a directory'" --wav folder
if [ "$(id -u)" -ne 0 ]; then
  row 1 "WAV in a folder without permission" "one_line && said 'Permission denied'" \
    --wav locked/x.wav
  row 1 "frames in a folder without permission" "one_line && said 'Permission denied'" \
    --until 1 locked
else
  echo "skipped as root, who may write anywhere: the rows without permission"
fi
row 1 "output folder that cannot be made" "said 'cannot make the output folder'" \
  --until 1 /proc/no-such-folder
row 1 "a link to nothing" "one_line && said 'a link to nothing' && [ ! -e missing.wav ]" \
  --until 1 --wav dangling.wav
row 1 "a full disk" "one_line && said 'No space left on device' && [ -c /dev/full ]" \
  --until 1 --wav /dev/full
ln -s /dev/full "$work/full.mkv"
row 1 "a video onto a full disk" "one_line && said 'full.mkv: No space left on device'" \
  --until 1 --video full.mkv --video-size 64x48
row 1 "a video in a missing folder" "one_line && said 'missing/x.mp4: No such file'" \
  --until 1 --video missing/x.mp4

# --- What exists and is not a regular file is written through, never replaced.
timeout 60 cat "$work/fifo" >"$work/from-fifo" &
reader=$!
row 0 "a named pipe is opened, not replaced" "[ -p fifo ] && no_parts" --until 1 --wav fifo
wait "$reader"
(cd "$work" && same_samples from-fifo)
check "a named pipe gets the sound" $?
row 0 "a link's target is written, the link stays" \
  "[ -L link.wav ] && same_sound target.wav && no_parts" --until 1 --wav link.wav
row 0 "'-' writes the WAV to standard output" "same_sound out" --until 1 --wav -
row 0 "a device gets the sound" "[ -c /dev/null ]" --until 1 --wav /dev/null
(cd "$work" && "$program" --until 1 --wav - >/dev/null 2>err)
check "--wav - with standard output open on /dev/null: status $?" $?
row 0 "a WAV named as a frame that the run does not write" "[ -s clash/frame-000009.png ]" \
  --until 0.1 --frames 0-5 --wav clash/frame-000009.png clash
row 0 "a leftover .part folder is left alone" \
  "[ -d leftover.wav.part ] && same_sound leftover.wav && no_parts" \
  --until 1 --wav leftover.wav
row 0 "the folder's write check removes nothing it did not make" \
  "grep -q mine probed/.write-check.part && grep -q mine probed/.varnsel-capture-probe" \
  --until 0.1 probed
(cd "$work" && "$program" --until 1 --wav - 2>/dev/null | cat >piped.wav)
[ "$(head -c 4 "$work/piped.wav")" = RIFF ] && (cd "$work" && same_samples piped.wav)
check "'-' into a pipe: a header of unknown length, then the same samples" $?

# --- Frames: what is asked for, whole; the last --frames counts.
row 0 "frames written" \
  "[ \"\$(ls frames)\" = \"\$(printf 'frame-000010.png\nframe-000011.png\nframe-000012.png')\" ]" \
  --until 1 --frames 10-12 frames
row 0 "a later --frames replaces an earlier one" \
  "[ -e later/frame-000020.png ] && [ ! -e later/frame-000005.png ]" \
  --until 0.5 --frames 5-10 --frames 20- later

# --- The intro's own statuses, and its message with standard output closed or full.
row 10 "memory message" true --free-memory 0
(cd "$work" && "$program" --free-memory 0 --wav closed.wav >&- 2>/dev/null)
status=$?
[ "$status" -eq 10 ] && [ "$(stat -c %s "$work/closed.wav")" -eq 44 ]
check "standard output closed: the message goes nowhere, not into the WAV (status $status)" $?
"$program" --free-memory 0 >/dev/full 2>/dev/null
status=$?
[ "$status" -eq 255 ]
check "memory message that cannot be written: status $status, wanted 255" $?
row 0 "no FM chip" "[ ! -s out ]" --no-fm
# A run that ends before a video's first picture leaves no video (none would play) and says so.
for machine in --no-fm --no-vga; do
  for container in mkv webm mp4 gif; do
    row 1 "$machine, a .$container video" "said 'early.$container: no video: the run ended at' &&
      [ -z \"\$(find . -name 'early.*')\" ]" "$machine" --video "early.$container" --video-size 64x48
  done
done

# --- A video far larger than the disk can hold: a word before the run, which a signal then
# ends with nothing left behind. (About 140 TB: more than any disk the tests run on.)
rm -f "$work/err"
"$program" --until 10000000 --video-size 7680x4320 --video "$work/huge.mp4" 2>"$work/err" &
capture=$!
for _ in $(seq 300); do
  [ -s "$work/err" ] && break
  sleep 0.1
done
kill -TERM "$capture" 2>/dev/null
wait "$capture"
head -1 "$work/err" | grep -q "huge.mp4: 10000000 s of video would take about .* TB, and only .* are free there" &&
  [ -z "$(find "$work" -name 'huge.*')" ]
held=$?
check "a video too large for the disk: said first: $(head -1 "$work/err")" $held

# --- Same options, same bytes: frames in both modes and the sound.
for run in a b; do
  "$program" --esc 1 --until 7.5 --frames 0- --every 60 --wav "$work/same-$run/sound.wav" \
    "$work/same-$run" 2>/dev/null
done
[ "$(find "$work/same-a" -name 'frame-*.png' | wc -l)" -ge 8 ] &&
  diff -r "$work/same-a" "$work/same-b" >/dev/null
check "the same options twice give the same frames and sound, byte for byte" $?

# --- SIGINT or SIGTERM at any moment: no unfinished file stays, every finished one is whole.
for signal in INT TERM; do
  for delay in 0.05 0.1 0.15 0.2 0.3; do
    rm -rf "$work/signalled"
    env --default-signal=INT "$program" --until 60 --frames 0- --wav "$work/signalled/s.wav" \
      "$work/signalled" 2>/dev/null &
    capture=$!
    sleep "$delay"
    kill -"$signal" "$capture"
    wait "$capture"
    status=$?
    whole=0
    for frame in $(ls "$work/signalled" | grep '^frame-' | tail -3); do
      [ "$(tail -c 8 "$work/signalled/$frame" | od -An -tx1 | tr -d ' \n')" = 49454e44ae426082 ] ||
        whole=1
    done
    [ "$status" -gt 128 ] && [ -z "$(find "$work/signalled" -name '*.part')" ] &&
      [ ! -e "$work/signalled/s.wav" ] && [ "$whole" -eq 0 ]
    check "SIG$signal after $delay s: status $status, nothing unfinished left, frames whole" $?
  done
done

end_checks
