#!/usr/bin/env bash
# The ways start-up ends early, in DOSBox: no FM chip (silent, 0), too little memory or no VGA
# (their message, 10), V86 mode under a memory manager (one line, 1; V86TEST.EXE assumes it).
# usage: dosbox_failure_test.sh VARNSEL.EXE V86TEST.EXE
set -euo pipefail
. "$(dirname "$0")/dosbox.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dosbox_drive "$work" "$1" "$2"

quiet=$'[mixer]\nnosound=true'
failed=0
# check NAME CONFIG PRELUDE PROGRAM EXPECTED_OUTPUT EXPECTED_STATUS
check() {
  local name="$1" config="$2" prelude="$3" program="$4" output="$5" status="$6"
  rm -f "$work/c/OUT.TXT" "$work/c/ST.TXT"
  dosbox_batch "$work" "$program"
  if ! run_dosbox "$work" "$config" ${prelude:+"$prelude"} || [ ! -f "$work/c/ST.TXT" ]; then
    echo "FAIL $name: DOSBox did not finish"; tail -5 "$work/dosbox.log"; failed=1; return
  fi
  if ! dosbox_console_faults "$work"; then
    echo "FAIL $name: a fault on DOSBox's console (above)"; failed=1; return
  fi
  local got; got=$(dosbox_status "$work")
  if [ "$(cat "$work/c/OUT.TXT")" != "$output" ] || [ "$got" != "$status" ]; then
    echo "FAIL $name: status $got, output:"; od -c "$work/c/OUT.TXT" | head -5; failed=1
  else
    echo "ok   $name: status $got"
  fi
}

memory=$'You need more free dos-memory!\r\n\r'
vga=$'You don\'t have a VGA-Card.. buy one!\r\n\r'
v86=$'VARNSEL needs real mode: start it without EMM386 or any other V86 memory manager.\r'

check "no FM chip" $'[sblaster]\noplmode=none\n'"$quiet" "" VARNSEL.EXE "" 0
check "too little memory" "$quiet" "loadfix -520" VARNSEL.EXE "$memory" 10
check "no VGA" $'[dosbox]\nmachine=ega\n'"$quiet" "" VARNSEL.EXE "$vga" 10
check "V86 mode" "$quiet" "" V86TEST.EXE "$v86" 1
exit "$failed"
