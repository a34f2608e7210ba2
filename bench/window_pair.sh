#!/usr/bin/env bash
# Two builds of the window program side by side for the same seconds of show (a build of another
# commit against this one), each pinned to a core of its own (CORES, two numbers, default "2 3")
# under an Xvfb of its own (both Xvfbs on XVFB_CORES, default 4), sound to SDL's dummy driver:
# each one's share of a core from /proc, and the ratio. ROUNDS rounds (default 2), the cores
# turned round in every other one, then the median of the ratios.
# usage: bench/window_pair.sh BEFORE_PROGRAM [AFTER_PROGRAM [SECONDS [ROUNDS]]]
set -euo pipefail
before="$1"
after="${2:-build/apps/varnsel-intro}"
seconds="${3:-30}"
rounds="${4:-2}"
read -r -a cores <<<"${CORES:-2 3}"
xvfb_cores="${XVFB_CORES:-4}"
work=$(mktemp -d)
running=()
trap 'kill "${running[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/../tests/tools/xvfb_display.sh"
export SDL_AUDIODRIVER=dummy
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

start() {  # NAME PROGRAM CPU: the program on an Xvfb of its own; sets started to its pid
  mkdir -p "$work/$1"
  start_xvfb "$work/$1"
  taskset -pc "$xvfb_cores" "$xvfb" >/dev/null
  running+=("$xvfb")
  taskset -c "$3" "$2" --no-config 2>/dev/null &
  started=$!
  running+=("$started")
}

ratios=()
for round in $(seq "$rounds"); do
  first="${cores[0]}" second="${cores[1]}"
  if [ $((round % 2)) -eq 0 ]; then first="${cores[1]}" second="${cores[0]}"; fi
  start "before-$round" "$before" "$first"; old=$started
  start "after-$round" "$after" "$second"; new=$started
  sleep 1
  old_ticks=$(ticks "$old") new_ticks=$(ticks "$new")
  sleep "$seconds"
  old_ticks=$(($(ticks "$old") - old_ticks)) new_ticks=$(($(ticks "$new") - new_ticks))
  kill "${running[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  running=()
  ratio=$(awk -v o="$old_ticks" -v n="$new_ticks" 'BEGIN { printf "%.3f", n / o }')
  ratios+=("$ratio")
  awk -v o="$old_ticks" -v n="$new_ticks" -v hz="$hz" -v s="$seconds" -v r="$round" \
      -v c1="$first" -v c2="$second" -v q="$ratio" 'BEGIN {
    printf "round %d: before %.2f%% of a core (core %s), after %.2f%% (core %s): %sx\n",
           r, 100 * o / hz / s, c1, 100 * n / hz / s, c2, q }'
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END {
  m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
  printf "after / before: %.3fx (the median of %d rounds; %s to %s)\n", m, NR, r[1], r[NR] }'
