#!/usr/bin/env bash
# A pass of the show captured to its WAV by two capture programs side by side in one run (a
# build of another commit against this one), taking turns and each first in every other round:
# the CPU time of each run (the capture runs on one thread, so its wall time is about the same),
# the ratio of the medians, and whether the two WAVs are the same bytes.
# usage: bench/capture_speed.sh BEFORE_PROGRAM [AFTER_PROGRAM [ROUNDS [SECONDS]]]
set -euo pipefail
before=$(realpath "$1")
after=$(realpath "${2:-build/apps/varnsel-capture}")
rounds="${3:-7}" seconds="${4:-270}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # NAME PROGRAM: appends the run's CPU seconds (user and system) to NAME.times
  /usr/bin/time -f '%U %S' -o "$work/time" "$2" --quiet --until "$seconds" --wav "$work/$1.wav" \
    2>/dev/null
  awk '{ print $1 + $2 }' "$work/time" >>"$work/$1.times"
}
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then run before "$before"; run after "$after"
  else run after "$after"; run before "$before"; fi
done
median() { sort -n "$work/$1.times" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
spread() {
  sort -n "$work/$1.times" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo "-" hi }'
}
b=$(median before) a=$(median after)
echo "before: $b s CPU (median of $rounds; $(spread before) s)"
echo "after:  $a s CPU (median of $rounds; $(spread after) s)"
awk -v a="$a" -v b="$b" 'BEGIN { printf "after / before: %.2fx\n", a / b }'
if cmp -s "$work/before.wav" "$work/after.wav"; then
  echo "the WAVs: the same bytes ($(md5sum <"$work/after.wav" | cut -d' ' -f1))"
else
  echo "the WAVs differ"
  exit 1
fi
