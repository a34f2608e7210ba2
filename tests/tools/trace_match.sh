#!/usr/bin/env bash
# Holds a live run's trace (host/realtime/run_trace.h) against the capture of the same moments.
# usage: trace_match.sh LABEL TRACE LEAST_REFRESHES SOUND DIGEST_PROGRAM CAPTURE_PROGRAM SOUND_MATCH
# The capture's options come from the trace's time of day and keys; every traced refresh must
# equal the digest program's refresh of that number, and (SOUND "exact") the traced sound the
# capture's sample for sample, but for what the device played on its own.
set -uo pipefail
label="$1" trace="$2" least="$3" sound="$4" digest="$5" capture="$6" match="$7"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # description condition-status
  if [ "$2" -ne 0 ]; then echo "FAIL: $1"; failures=$((failures + 1)); else echo "ok: $1"; fi
}

options=(--until 12 --time-of-day "$(awk '$1 == "time-of-day" { print $2 }' "$trace")")
for key in $(awk '$1 == "key" { print $2 }' "$trace"); do options+=(--key "$key"); done
[ "$(grep -c '^key ' "$trace")" -eq 2 ]
check "$label: the PC took Esc's press and release: ${options[*]:4}" $?
"$digest" "${options[@]}" >"$work/digest"
"$capture" "${options[@]}" --wav "$work/capture.wav" 2>/dev/null

shown=$(awk 'NR == FNR { if ($1 == "refresh") want[$2] = $3; next }
             $1 == "refresh" { n++; if (want[$2] != $3) { print "refresh " $2 " differs"; exit 1 } }
             END { print n }' "$work/digest" "$trace")
status=$?
[ "$status" -eq 0 ] && [ "$shown" -gt "$least" ]
check "$label: the pictures are the capture's, refresh for refresh ($shown)" $?

if [ "$sound" = exact ]; then
  equal=$("$match" --exact "$work/capture.wav" "$trace.raw")
  status=$?
  check "$label: the PC's sound is the capture's, sample for sample: $(echo "$equal" | tail -1)" \
    $status
  [ "$(stat -c %s "$trace.raw")" -gt 500000 ]
  check "$label: 5 s of sound or more" $?
fi
[ "$failures" -eq 0 ]
