#!/usr/bin/env bash
# Builds everything and runs every test: once optimised, once with the address and undefined
# behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"

run_suite() {  # build folder, ctest exclusion pattern, extra CMake arguments...
  local dir="$1" exclude="$2"; shift 2
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" ${exclude:+-E "$exclude"})
}

echo "== optimised build"
run_suite build "" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The real-time window run is left to the optimised build: instrumented, it cannot keep the
# show's pace, and the desktop libraries it loads report leaks of their own.
echo "== address and undefined behaviour sanitizers"
run_suite build-asan window_program_under_xvfb -DCMAKE_BUILD_TYPE=Debug -DVARNSEL_SANITIZE=address,undefined \
  -DVARNSEL_BENCHMARKS=OFF
