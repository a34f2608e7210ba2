#!/usr/bin/env bash
# The lowest fixed DOSBox speed (cycles) at which the show and its zoom miss no refresh, found by
# halving the range; each run of REFRESH.EXE takes about 35 s (DOSBox keeps the PC's real pace).
# usage: bench/dos/cycles.sh BUILD_DIR [LOW HIGH]  (BUILD_DIR configured with -DVARNSEL_DOS=ON)
set -euo pipefail
build="$1" low="${2:-1000}" high="${3:-40000}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../tests/dos/dosbox.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dosbox_drive "$work" "$build/REFRESH.EXE"
dosbox_batch "$work" REFRESH.EXE

# missed CYCLES: the refreshes missed at that speed, show and zoom together.
missed() {
  rm -f "$work/c/OUT.TXT"
  DOSBOX_TIMEOUT=120 run_dosbox "$work" $'[cpu]\ncore=normal\ncycles='"$1"$'\n[mixer]\nnosound=true'
  tr -d '\r' < "$work/c/OUT.TXT" | sed "s/^/  cycles $1: /" >&2
  tr -d '\r' < "$work/c/OUT.TXT" | awk '{ missed += $NF } END { print missed }'
}

[ "$(missed "$high")" -eq 0 ] || { echo "even $high cycles miss refreshes"; exit 1; }
while [ $((high - low)) -gt $((high / 20)) ]; do
  middle=$(((low + high) / 2))
  if [ "$(missed "$middle")" -eq 0 ]; then high=$middle; else low=$middle; fi
done
echo "lowest cycles with no missed refresh: $high (within 5%; $low misses)"
