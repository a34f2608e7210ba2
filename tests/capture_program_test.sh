#!/usr/bin/env bash
# The capture program's front door: bad arguments give a message and a non-zero status with
# nothing written; a start-up message that cannot be written gives status 255.
# usage: capture_program_test.sh PROGRAM
set -uo pipefail
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checks=0
check() {  # description condition-status
  checks=$((checks + 1))
  if [ "$2" -ne 0 ]; then echo "FAIL: $1"; failures=$((failures + 1)); fi
}

expect() {  # expected-status description command...
  local want="$1" what="$2"; shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ]
  check "$what: status $got, expected $want" $?
}

expect 2 "unknown option" "$program" --bogus
expect 2 "unreadable key time" "$program" --key 1x:81
expect 2 "scancode out of range" "$program" --key 1:100
expect 2 "every 0" "$program" --every 0
expect 2 "range backwards" "$program" --frames 9-3
expect 1 "output folder that cannot be made" "$program" --until 1 /proc/no-such-folder
expect 10 "memory message" "$program" --free-memory 0
expect 255 "memory message that cannot be written" sh -c "'$program' --free-memory 0 >/dev/full"
expect 0 "no FM chip" "$program" --no-fm
[ ! -s "$work/out" ]
check "no FM chip prints nothing" $?

mkdir "$work/frames"
expect 0 "frames written" "$program" --until 1 --frames 10-12 "$work/frames"
[ "$(ls "$work/frames")" = "$(printf 'frame-000010.png\nframe-000011.png\nframe-000012.png')" ]
check "exactly the three frames asked for, nothing half-written" $?

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
