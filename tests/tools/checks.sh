# Counted checks for the whole-program tests: `check DESCRIPTION STATUS` for each, then
# `end_checks` last, whose status is the test's.
failures=0
checks=0
check() {  # description condition-status; returns the condition's status
  checks=$((checks + 1))
  if [ "$2" -ne 0 ]; then echo "FAIL: $1"; failures=$((failures + 1)); else echo "ok: $1"; fi
  return "$2"
}
end_checks() {
  echo "$((checks - failures)) of $checks passed"
  [ "$failures" -eq 0 ]
}
