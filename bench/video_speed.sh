#!/usr/bin/env bash
# A 30 s video with its sound against the PNG+WAV capture of the same span, side by side in one
# run (hyperfine, alternating): the video's speed as a multiple of real time, and beside the
# files a user would otherwise make it from.
# usage: bench/video_speed.sh [PROGRAM [SECONDS]]
set -euo pipefail
program=$(realpath "${1:-build/apps/varnsel-capture}")
seconds="${2:-30}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
hyperfine --warmup 1 --runs 5 --export-json times.json \
  -n "video (mp4, 1600x1200, sound)" "$program --quiet --until $seconds --video show.mp4" \
  -n "PNG+WAV" "rm -rf frames; $program --quiet --until $seconds --frames 0- --wav show.wav frames"
python3 - "$seconds" <<'PY'
import json, sys
seconds = float(sys.argv[1])
for r in json.load(open("times.json"))["results"]:
    print(f"{r['command']}: {r['mean']:.2f} s (min {r['min']:.2f}), "
          f"{seconds / r['mean']:.1f}x real time")
PY
