#!/usr/bin/env bash
# Builds everything and runs every test: once optimised, once with the address and undefined
# behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"

run_suite() {  # build folder, extra CMake arguments...
  local dir="$1"; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

echo "== optimised build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== address and undefined behaviour sanitizers"
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DVARNSEL_SANITIZE=address,undefined \
  -DVARNSEL_BENCHMARKS=OFF
