#!/bin/sh
# A whole pass of the built-in music at the default level: about -16 LUFS integrated (the mono
# sound heard on two speakers), true peak at most -1 dBTP, and no sample at the 16-bit limits.
set -eu
capture=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$capture" --until 270 --wav "$work/pass.wav" 2>/dev/null
ffmpeg -nostats -hide_banner -i "$work/pass.wav" \
    -af 'pan=stereo|c0=c0|c1=c0,ebur128=peak=true+sample' -f null - 2>"$work/r128.txt"
summary=$(sed -n '/Summary:/,$p' "$work/r128.txt")
integrated=$(printf '%s\n' "$summary" | awk '$1 == "I:" { print $2; exit }')
sample_peak=$(printf '%s\n' "$summary" | awk '/Sample peak:/ { s = 1 } s && $1 == "Peak:" { print $2; exit }')
true_peak=$(printf '%s\n' "$summary" | awk '/True peak:/ { s = 1 } s && $1 == "Peak:" { print $2; exit }')
echo "integrated $integrated LUFS, sample peak $sample_peak dBFS, true peak $true_peak dBTP"
awk -v i="$integrated" -v s="$sample_peak" -v t="$true_peak" 'BEGIN {
    bad = 0
    if (i == "" || i < -16.5 || i > -15.5) { print "integrated loudness not about -16 LUFS"; bad = 1 }
    if (t == "" || t > -1.0) { print "true peak above -1 dBTP"; bad = 1 }
    if (s == "" || s >= -0.01) { print "a sample at full scale"; bad = 1 }
    exit bad
}'
