#!/usr/bin/env bash
# Two window programs side by side under one Xvfb for the same seconds, one with sound to SDL's
# dummy driver (or disk: AUDIO=disk) and one with --mute: each one's share of a core, from /proc,
# and the ratio. Muted, the FM chip keeps its time but makes no samples.
# usage: bench/window_mute.sh [PROGRAM] [SECONDS]
set -euo pipefail
program="${1:-build/apps/varnsel-intro}"
seconds="${2:-60}"
work=$(mktemp -d)
trap 'kill "${heard:-}" "${muted:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tests/tools/xvfb_display.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER="${AUDIO:-dummy}" SDL_DISKAUDIOFILE=/dev/null

"$program" --no-config 2>/dev/null &
heard=$!
"$program" --no-config --mute 2>/dev/null &
muted=$!
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
sleep 1
heard_before=$(ticks "$heard")
muted_before=$(ticks "$muted")
sleep "$seconds"
heard_ticks=$(($(ticks "$heard") - heard_before))
muted_ticks=$(($(ticks "$muted") - muted_before))
awk -v h="$heard_ticks" -v m="$muted_ticks" -v hz="$hz" -v s="$seconds" \
    -v audio="$SDL_AUDIODRIVER" 'BEGIN {
  printf "two window programs, the same %d s of show (from 1 s on)\n", s
  printf "  with sound to the %s driver: %.2f%% of one core\n", audio, 100 * h / (hz * s)
  printf "  muted: %.2f%% of one core\n", 100 * m / (hz * s)
  printf "  muted takes %.2f times the share with sound\n", (h > 0 ? m / h : 0)
}'
