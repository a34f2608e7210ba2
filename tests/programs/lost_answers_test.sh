#!/usr/bin/env bash
# A program whose whole answer is text on standard output (its usage, its version) fails, in one
# line of its own, when that text is lost, as into a full device.
# usage: lost_answers_test.sh INTRO CAPTURE
set -uo pipefail
. "$(dirname "$0")/../tools/checks.sh"
intro="$1"
capture="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# program | its name in its lines | arguments
answers=(
  "$intro|varnsel-intro|--help"
  "$intro|varnsel-intro|--version"
  "$capture|varnsel-capture|--help"
  "$capture|varnsel-capture|-h"
  "$capture|varnsel-capture|--version"
)
for answer in "${answers[@]}"; do
  IFS='|' read -r program name arguments <<<"$answer"
  # shellcheck disable=SC2086  # the arguments are words
  "$program" $arguments >"$work/out" 2>"$work/err"
  [ "$?" -eq 0 ] && [ -s "$work/out" ] && [ ! -s "$work/err" ]
  check "$name $arguments: answers with status 0" $?
  "$program" $arguments >/dev/full 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    grep -qx "$name: standard output: No space left on device" "$work/err"
  held=$?
  check "$name $arguments into a full device: status $status, said: $(cat "$work/err")" $held
done

end_checks
