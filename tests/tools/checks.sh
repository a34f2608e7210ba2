# Counted checks for the whole-program tests: `check DESCRIPTION STATUS` for each, then
# `end_checks` last, whose status is the test's: 1 if any failed, else 77 (ctest's
# SKIP_RETURN_CODE) if any was skipped, else 0.
failures=0
checks=0
skips=0
check() {  # description condition-status; returns the condition's status
  checks=$((checks + 1))
  if [ "$2" -ne 0 ]; then echo "FAIL: $1"; failures=$((failures + 1)); else echo "ok: $1"; fi
  return "$2"
}
# A check that holds only where the program got a CPU whenever it was ready to run: failed while
# its processes waited for one too long (tests/tools/cpu_wait.sh), it is skipped with a line
# that says so, as this machine could not give what it needs.
check_in_time() {  # description condition-status waited-ms span-ms
  if [ "$2" -ne 0 ] && "$(dirname "${BASH_SOURCE[0]}")/cpu_wait.sh" --starved "$3" "$4"; then
    checks=$((checks + 1)) skips=$((skips + 1))
    echo "skip: $1 (needs a CPU whenever it is ready to run; it waited $3 ms for one in $4 ms)"
    return 0
  fi
  check "$1" "$2"
}
# The status of a tool that counts its checks itself (0, 1, or 77 where it skipped one, having
# said why), as one check of this test's.
check_tool() {  # description tool-status
  if [ "$2" -eq 77 ]; then
    checks=$((checks + 1)) skips=$((skips + 1))
    echo "skip: $1 (as said above)"
    return 0
  fi
  check "$1" "$2"
}
end_checks() {
  echo "$((checks - failures - skips)) of $checks passed$([ "$skips" -eq 0 ] || echo ", $skips skipped")"
  [ "$failures" -eq 0 ] || return 1
  [ "$skips" -eq 0 ] || return 77
}
