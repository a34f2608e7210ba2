#!/usr/bin/env bash
# Remakes the icons in data/icons/ (the Windows programs' varnsel-intro.ico too) from the show
# itself: refresh 468 (6.68 s in) shows the spiral as a full pinwheel over the chequer. The
# 144 x 144 square around it, just below the typed line, is blown up four times with hard
# pixels, then averaged down to each icon size, so the balls keep their shading and the edges
# stay crisp.
# Usage: data/make-icons.sh [path/to/varnsel-capture]   (needs ImageMagick)
set -euo pipefail
cd "$(dirname "$0")/.."
capture="${1:-build/apps/varnsel-capture}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$capture" --until 7 --frames 468 "$work/" >/dev/null 2>&1
master="$work/master.png"
convert "$work/frame-000468.png" -crop 144x144+88+28 +repage -filter Point -resize 400% \
  -type TrueColor "$master"
for size in 48 128 256; do
  radius=$((size / 8))
  convert "$master" -filter Box -resize "${size}x${size}" \
    \( -size "${size}x${size}" xc:none -fill white \
       -draw "roundrectangle 0,0,$((size - 1)),$((size - 1)),$radius,$radius" \) \
    -alpha set -compose DstIn -composite -strip "data/icons/varnsel-intro-${size}.png"
done
# The Windows programs' icon: the same picture at the sizes Windows shows.
convert data/icons/varnsel-intro-256.png -filter Box -define icon:auto-resize=256,48,32,16 \
  data/icons/varnsel-intro.ico
