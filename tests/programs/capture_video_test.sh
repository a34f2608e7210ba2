#!/usr/bin/env bash
# The capture program's videos decoded back (FFmpeg's own tools, here only): their frames
# against the PNGs of the same options scaled as the window scales them, exactly when lossless
# and within the codec's loss otherwise, and sampled, exactly, in a GIF; their sound against the WAV; the DRO and the module
# played by AdPlug's player; the progress line on a terminal alone.
# usage: capture_video_test.sh PROGRAM VIDEO_FRAME_MATCH SOUND_MATCH
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program=$(realpath "$1") frame_match=$(realpath "$2") sound_match=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
capture() { "$program" --quiet "$@" 2>>capture.err; }
# The video's pictures as raw RGB, and how many frames that is.
decode_frames() {  # video width height
  ffmpeg -v error -y -i "$1" -f rawvideo -pix_fmt rgb24 "$1.rgb" &&
    echo $(($(stat -c %s "$1.rgb") / ($2 * $3 * 3)))
}
# The video's sound at the FM chip's rate, mono, raw, as sound_match reads a recording.
decode_sound() {  # video [ffmpeg input options...]
  local video="$1"; shift
  ffmpeg -v error -y "$@" -i "$video" -vn -ac 1 -ar 49716 -f s16le "$video.raw"
}
# Each piece of the reference found in the recording at its own time, within a refresh.
in_sync() {  # sound_match's report
  awk '/best match/ { want = $3 + 0; got = $(NF - 1) + 0; d = got - want; if (d < 0) d = -d;
                      if (d > 0.0143) bad = 1; n++ }
       END { exit (n == 4 && !bad) ? 0 : 1 }' "$1"
}

# --- Lossless: the zoom's last refreshes and the end screen's first, straddling pixels mixed
# where 720 x 400 meets 800 x 600; each frame the PNG of its refresh, exactly.
capture --esc 1 --until 6.5 --frames 380-440 --video lossless.mkv --lossless \
  --video-size 800x600 frames
count=$(decode_frames lossless.mkv 800 600)
[ "$count" = 61 ] && [ "$(file -b frames/frame-000440.png | grep -c '720 x 400')" = 1 ] &&
  [ "$(file -b frames/frame-000380.png | grep -c '320 x 200')" = 1 ]
check "lossless: 61 frames, from mode 13h into text mode (decoded $count)" $?
"$frame_match" 800 600 lossless.mkv.rgb frames 380 61 0 0 0 >match.txt
check "lossless: every frame its refresh's PNG, pixel for pixel: $(tail -1 match.txt)" $?

# --- A GIF at its defaults (640 x 480, 25 a second) over the same refreshes: each frame the
# refresh then on show, every pixel the PNG's nearest its centre, so no colour is mixed; frame 0
# and the last (refresh 438, the end screen) as ImageMagick samples the PNGs.
capture --esc 1 --until 6.5 --frames 380-440 --video zoom.gif
ffprobe -v error -show_entries stream=codec_name,width,height,r_frame_rate -of csv=p=0 zoom.gif \
  >streams.txt
count=$(decode_frames zoom.gif 640 480)
[ "$(cat streams.txt)" = "gif,640,480,25/1" ] && [ "$count" = 22 ]
check "zoom.gif: a GIF of 640 x 480 at 25 a second, 22 frames: $(cat streams.txt), $count" $?
"$frame_match" 640 480 zoom.gif.rgb frames 380 22 25 0 0 nearest >match.txt
check "zoom.gif: every frame its refresh's PNG, sampled, pixel for pixel: $(tail -1 match.txt)" $?
frame_size=$((640 * 480 * 3))
for pair in 0:380 21:438; do
  head -c $(((${pair%:*} + 1) * frame_size)) zoom.gif.rgb | tail -c $frame_size >gif-frame.rgb
  convert "frames/frame-000${pair#*:}.png" -sample '640x480!' -depth 8 rgb:sampled.rgb
  cmp -s gif-frame.rgb sampled.rgb
  check "zoom.gif: frame ${pair%:*} is refresh ${pair#*:} as ImageMagick samples it" $?
done
ffprobe -v error -show_entries packet=duration -of csv=p=0 zoom.gif | sort -u >durations.txt
[ "$(tr '\n' ' ' <durations.txt)" = "4 " ]
check "zoom.gif: every frame lasts 4 hundredths of a second: $(tr '\n' ' ' <durations.txt)" $?

# --- Another rate: frame k is the refresh on show k / 30 s after the first.
capture --until 2 --fps 30 --video thirty.mkv --lossless --video-size 320x240 --frames 0- all
count=$(decode_frames thirty.mkv 320 240)
[ "$count" = 60 ] && "$frame_match" 320 240 thirty.mkv.rgb all 0 60 30 0 0 >match.txt
check "--fps 30: 60 frames in 2 s, each the refresh then on show (decoded $count)" $?

# --- Lossy: frames within the codec's loss, the sound found where the WAV has it.
for video in show.mp4:1.5 show.webm:4; do
  name=${video%:*} mean=${video#*:}
  capture --until 6 --video "$name" --video-size 640x480 --wav "$name.wav"
  count=$(decode_frames "$name" 640 480)
  [ "$count" -ge 420 ] && "$frame_match" 640 480 "$name.rgb" all 0 140 0 255 "$mean" >match.txt
  check "$name: frames within the codec's loss (mean difference at most $mean): $(tail -1 match.txt)" $?
  decode_sound "$name" && "$sound_match" "$name.wav" "$name.raw" >sound.txt && in_sync sound.txt
  check "$name: its sound is the WAV's, at the same moments: $(tr '\n' ' ' <sound.txt)" $?
done
# --- The default size, where mode 13h's pixels are whole 5 x 6 blocks, converted and widened
# from 320 x 200 in one step: within the codec's loss as at any other size.
capture --until 2 --frames 100-119 --video big.mp4
count=$(decode_frames big.mp4 1600 1200)
[ "$count" = 20 ] && "$frame_match" 1600 1200 big.mp4.rgb all 100 20 0 255 1.5 >match.txt
check "big.mp4, 1600 x 1200: frames within the codec's loss (decoded $count): $(tail -1 match.txt)" $?
rm -f big.mp4.rgb
ffprobe -v error -show_entries stream=codec_name,width,height,sample_rate -of csv=p=0 show.mp4 \
  >streams.txt
[ "$(tr '\n' ' ' <streams.txt)" = "h264,640,480 aac,48000 " ]
check "show.mp4 holds H.264 and AAC: $(tr '\n' ' ' <streams.txt)" $?

# --- The sound of a lossless video and of the DRO, against the WAV of the same run.
capture --until 6.5 --video sound.mkv --video-size 64x48 --opl music.dro --music music.hsc \
  --wav sound.wav
decode_sound sound.mkv && "$sound_match" sound.wav sound.mkv.raw >sound.txt && in_sync sound.txt
check "sound.mkv: FLAC, the WAV's sound at the same moments: $(tr '\n' ' ' <sound.txt)" $?
[ "$(head -c 8 music.dro)" = DBRAWOPL ] &&
  adplay -e nuked -O disk -d dro.wav --stereo --16bit -f 49716 -o -q music.dro >/dev/null 2>&1 &&
  decode_sound dro.wav && "$sound_match" sound.wav dro.wav.raw >sound.txt && in_sync sound.txt
check "music.dro played by adplay: the WAV's sound at its moments: $(tr '\n' ' ' <sound.txt)" $?
# The whole module plays for minutes; its first seconds are enough.
timeout 2 adplay -e nuked -O disk -d hsc.wav --stereo --16bit -f 49716 -o -q music.hsc \
  >/dev/null 2>&1
decode_sound hsc.wav && "$sound_match" sound.wav hsc.wav.raw >sound.txt
check "music.hsc played by adplay: the show's music: $(tr '\n' ' ' <sound.txt)" $?

# --- Progress: one line rewritten in place on a terminal; nothing elsewhere or with --quiet.
script -qec "'$program' --until 20 --video progress.mp4 --video-size 64x48" /dev/null \
  >terminal.txt
grep -q $'\r''varnsel-capture: .* of 20.0 s, .* video frames, .*x real time, .* s left' terminal.txt &&
  [ "$(grep -c 'real time' terminal.txt)" -le 1 ]  # one line: rewritten with \r, never a new one
check "progress on a terminal: $(tr '\r' '|' <terminal.txt | head -c 300)" $?
script -qec "'$program' --quiet --until 2 --video quiet.mp4 --video-size 64x48" /dev/null \
  >terminal.txt
! grep -q 'real time' terminal.txt
check "--quiet: no progress line" $?
"$program" --until 2 --video plain.mp4 --video-size 64x48 2>plain.txt
[ "$(cat plain.txt)" = "varnsel-capture: 0 frames written, 140 into plain.mp4; stopped at 1.996 s" ]
check "standard error not a terminal: the closing line alone: $(head -c 200 plain.txt)" $?

# --- Whole or not at all: a run stopped by a signal leaves no video and no temporary.
"$program" --quiet --until 60 --video stopped.mp4 --video-size 320x240 2>/dev/null &
capture=$!
sleep 0.5
kill -TERM "$capture"
wait "$capture"
status=$?
[ "$status" -gt 128 ] && [ -z "$(find . -name 'stopped.mp4*')" ]
check "SIGTERM during a video: status $status, no file left: $(find . -name 'stopped.mp4*')" $?

end_checks
