#!/bin/sh
# A whole pass of the built-in music at the default level, measured as the docs state it: about
# -16 LUFS integrated as heard (the mono sound on two speakers, ebur128's dualmono), about -19
# for the mono file measured alone, true peak at most -1 dBTP, no sample at the 16-bit limits.
set -eu
capture=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$capture" --until 270 --wav "$work/pass.wav" 2>/dev/null
# measure OPTIONS: the summary of ebur128 with OPTIONS, in $work/r128.txt
measure() {
  ffmpeg -nostats -hide_banner -i "$work/pass.wav" -af "ebur128=peak=true+sample$1" -f null - \
    2>"$work/r128.txt"
  sed -n '/Summary:/,$p' "$work/r128.txt"
}
integrated() { awk '$1 == "I:" { print $2; exit }'; }
summary=$(measure ':dualmono=true')
heard=$(printf '%s\n' "$summary" | integrated)
sample_peak=$(printf '%s\n' "$summary" | awk '/Sample peak:/ { s = 1 } s && $1 == "Peak:" { print $2; exit }')
true_peak=$(printf '%s\n' "$summary" | awk '/True peak:/ { s = 1 } s && $1 == "Peak:" { print $2; exit }')
mono=$(measure '' | integrated)
echo "integrated $heard LUFS as heard (dualmono), $mono LUFS mono alone;" \
  "sample peak $sample_peak dBFS, true peak $true_peak dBTP"
awk -v i="$heard" -v m="$mono" -v s="$sample_peak" -v t="$true_peak" 'BEGIN {
    bad = 0
    if (i == "" || i < -16.5 || i > -15.5) { print "loudness as heard not about -16 LUFS"; bad = 1 }
    if (m == "" || m < -19.5 || m > -18.5) { print "mono loudness not about -19 LUFS"; bad = 1 }
    if (t == "" || t > -1.0) { print "true peak above -1 dBTP"; bad = 1 }
    if (s == "" || s >= -0.01) { print "a sample at full scale"; bad = 1 }
    exit bad
}'
