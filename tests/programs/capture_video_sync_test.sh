#!/usr/bin/env bash
# The sound of a whole pass's video stays in time with its pictures: at the end of 270 s the
# video's sound is the WAV's of the same moments, within a refresh, and its last frame starts at
# its refresh's moment. A small lossless video, so that the pass costs little more than the run.
# usage: capture_video_sync_test.sh PROGRAM SOUND_MATCH
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
program=$(realpath "$1") sound_match=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$program" --quiet --until 272 --video pass.mkv --lossless --video-size 64x48 --wav pass.wav \
  2>/dev/null
check "a 272 s pass as a video and a WAV" $?

# 264 to 270 s of each: the WAV's by its samples, the video's by its sound's own timestamps.
rate=49716 from=264 span=6
{ head -c 44 pass.wav; tail -c +$((44 + from * rate * 2 + 1)) pass.wav | head -c $((span * rate * 2)); } \
  >end.wav
ffmpeg -v error -y -ss "$from" -t "$span" -i pass.mkv -vn -ac 1 -ar "$rate" -f s16le end.raw
"$sound_match" end.wav end.raw >sound.txt
awk '/best match/ { want = $3 + 0; got = $(NF - 1) + 0; d = got - want; if (d < 0) d = -d;
                    if (d > 0.0143) bad = 1; n++ }
     END { exit (n == 4 && !bad) ? 0 : 1 }' sound.txt
check "at 266 to 269 s the video's sound is the WAV's, within a refresh: $(tr '\n' ' ' <sound.txt)" $?

# Refresh n starts at n x 1,796 / 125,875 s; the last of the pass is 19,063 (271.99 s).
ffprobe -v error -select_streams v -show_entries frame=pts_time -of csv=p=0 pass.mkv >times.txt
frames=$(wc -l <times.txt) last=$(tail -1 times.txt)
awk -v n="$frames" -v t="$last" 'BEGIN { want = (n - 1) * 1796 / 125875; d = t - want;
                                         if (d < 0) d = -d; exit (n == 19064 && d <= 0.001) ? 0 : 1 }'
check "$frames frames, the last at $last s: its refresh's moment" $?

end_checks
