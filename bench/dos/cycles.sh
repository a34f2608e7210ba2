#!/usr/bin/env bash
# The lowest fixed DOSBox speed (cycles) at which the show and its zoom miss no refresh, found by
# halving the range; each run of REFRESH.EXE takes about 35 s (DOSBox keeps the PC's real pace).
# usage: [CORE=auto] bench/dos/cycles.sh BUILD_DIR [LOW HIGH]  (BUILD_DIR configured with
# -DVARNSEL_DOS=ON; CORE: DOSBox's cpu core, normal by default)
set -euo pipefail
build="$1" low="${2:-1000}" high="${3:-40000}" core="${CORE:-normal}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../tests/dos/dosbox.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dosbox_drive "$work" "$build/REFRESH.EXE"
dosbox_batch "$work" REFRESH.EXE

# missed CYCLES: the refreshes missed at that speed, show and zoom together. A run whose clock
# stepped back, or that DOSBox's console tells of a fault, ends the search: its count says
# nothing of the speed.
missed() {
  rm -f "$work/c/OUT.TXT"
  DOSBOX_TIMEOUT=120 run_dosbox "$work" $'[cpu]\ncore='"$core"$'\ncycles='"$1"$'\n[mixer]\nnosound=true'
  tr -d '\r' < "$work/c/OUT.TXT" | sed "s/^/  cycles $1: /" >&2
  if ! dosbox_console_faults "$work" >&2; then
    echo "a fault on DOSBox's console at $1 cycles" >&2; return 1
  fi
  local counts
  counts=$(tr -d '\r' < "$work/c/OUT.TXT" |
    awk '/frames/ { runs++; missed += $(NF - 1); faults += $NF } END { print runs + 0, missed + 0, faults + 0 }')
  set -- "$1" $counts
  [ "$2" = 2 ] || { echo "REFRESH.EXE did not report at $1 cycles" >&2; return 1; }
  [ "$4" = 0 ] || { echo "a clock fault, not a miss: $4 readings stepped back at $1 cycles" >&2; return 1; }
  echo "$3"
}

count=$(missed "$high") || exit 1
[ "$count" -eq 0 ] || { echo "even $high cycles miss refreshes"; exit 1; }
while [ $((high - low)) -gt $((high / 20)) ]; do
  middle=$(((low + high) / 2))
  count=$(missed "$middle") || exit 1
  if [ "$count" -eq 0 ]; then high=$middle; else low=$middle; fi
done
echo "lowest cycles with no missed refresh: $high (within 5%; $low misses)"
