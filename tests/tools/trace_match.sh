#!/usr/bin/env bash
# Holds a live run's trace (host/realtime/run_trace.h) against the capture of the same moments.
# usage: trace_match.sh LABEL TRACE SOUND DIGEST_PROGRAM CAPTURE_PROGRAM SOUND_MATCH
#                       [WAITED_MS SPAN_MS]
# The capture's options come from the trace's time of day and keys; every traced refresh must
# equal the digest program's refresh of that number, and there must be some after the last key
# (how many a machine shows in a time is its speed); and (SOUND "exact") the traced sound the
# capture's sample for sample, but for what the device played on its own. The sound keeps to
# the capture's only where the program got a CPU whenever it was ready to run: WAITED_MS, how
# long it waited for one in the SPAN_MS it ran (tests/tools/cpu_wait.sh), tells. Status 0, 1
# where a check failed, 77 where one was skipped.
set -uo pipefail
. "$(dirname "$0")/checks.sh"
label="$1" trace="$2" sound="$3" digest="$4" capture="$5" match="$6"
waited="${7:-unknown}" span="${8:-1}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

options=(--until 12 --time-of-day "$(awk '$1 == "time-of-day" { print $2 }' "$trace")")
for key in $(awk '$1 == "key" { print $2 }' "$trace"); do options+=(--key "$key"); done
[ "$(grep -c '^key ' "$trace")" -eq 2 ]
check "$label: the PC took Esc's press and release: ${options[*]:4}" $?
"$digest" "${options[@]}" >"$work/digest"
"$capture" "${options[@]}" --wav "$work/capture.wav" 2>/dev/null

# The refresh at or after the last key's time (the VGA's 70.086 refreshes a second).
last_key=$(awk '$1 == "key" { split($2, at, ":"); t = at[1] } END { print int(t * 70.086) + 1 }' \
  "$trace")
shown=$(awk -v after="$last_key" 'NR == FNR { if ($1 == "refresh") want[$2] = $3; next }
             $1 == "refresh" { n++; if ($2 >= after) late++
                               if (want[$2] != $3) { print "refresh " $2 " differs"; exit 1 } }
             END { print n " " late + 0 }' "$work/digest" "$trace")
status=$?
[ "$status" -eq 0 ] && [ "${shown#* }" -gt 0 ]
held=$?
check "$label: the pictures are the capture's, refresh for refresh (${shown% *}, ${shown#* } of them from refresh $last_key, after the last key)" $held

if [ "$sound" = exact ]; then
  equal=$("$match" --exact "$work/capture.wav" "$trace.raw")
  status=$?
  check_in_time "$label: the PC's sound is the capture's, sample for sample: $(echo "$equal" | tail -1)" \
    $status "$waited" "$span"
  [ "$(stat -c %s "$trace.raw")" -gt 500000 ]
  check_in_time "$label: 5 s of sound or more" $? "$waited" "$span"
fi
end_checks
