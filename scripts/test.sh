#!/usr/bin/env bash
# Builds everything and runs every test: once optimised; the Windows build under Wine; the web
# page in a headless browser; the release's downloads; once with the address and undefined
# behaviour sanitizers; and the sound path, where SDL's audio thread meets the main thread, with
# the thread sanitizer. Every suite runs, whatever the one before it did; a summary at the end
# tells which passed, and the status is 1 if any failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
jobs="$(nproc)"

# usage: run_suite BUILD_DIR TARGET [CTEST_ARGUMENTS...] -- [CMAKE_ARGUMENTS...]
# TARGET "all" builds everything.
run_suite() {
  local dir="$1" target="$2"; shift 2
  local ctest_args=()
  while [ "$1" != "--" ]; do ctest_args+=("$1"); shift; done
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" --target "$target"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" "${ctest_args[@]}")
}

results=() failed=0
# usage: suite NAME COMMAND...   Runs COMMAND with errexit on, in a shell of its own, and notes
# how it went.
suite() {
  local name="$1" start=$SECONDS status; shift
  echo "== $name"
  set +e
  (set -e; "$@")
  status=$?
  set -e
  local took="$(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
  if [ $status -eq 0 ]; then
    results+=("passed  $name ($took)")
  else
    results+=("FAILED  $name (status $status, $took)")
    failed=1
  fi
}

# The DOS program and its DOSBox runs (label dosbox) join the optimised build only: DOSBox
# runs the program's own code, which the sanitizers do not reach.
suite "optimised build" run_suite build all -- -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNSEL_TESTS=ON -DVARNSEL_DOS=ON
# The Windows programs and the test program, cross-built with MinGW-w64 and run under Wine (in
# Xvfb for the window program), held against the optimised build's capture. SDL2 and libpng are
# built once into build-windows/prefix/, kept between runs.
windows_suite() {
  scripts/windows.sh --tests >/dev/null
  (cd build-windows && ctest --output-on-failure -j"$jobs")
}
suite "Windows, under Wine" windows_suite
# The web page: built with emscripten, compared with the optimised build under node and run in
# three browser engines.
web_suite() {
  scripts/web-setup.sh --tests
  scripts/web.sh --build >/dev/null
  tests/programs/web/run.sh build build-web
}
suite "the web page" web_suite
# The release's downloads, packed from the optimised, Windows and web builds rather than built
# again (the Windows script only prints where its programs are, built already).
release_suite() {
  local windows
  windows="$(scripts/windows.sh --tests | tail -1)"
  rm -rf build/dist
  scripts/release.sh --built build build-web "$windows" --out build/dist >/dev/null
  tests/programs/release_test.sh build/dist build
}
suite "the release" release_suite
# The window program runs instrumented too (tests/CMakeLists.txt lets the leaks of the desktop
# libraries it loads pass). The two-hour soak (label soak) would take the best part of an hour
# instrumented.
suite "address and undefined behaviour sanitizers" run_suite build-asan all -LE soak -- \
  -DCMAKE_BUILD_TYPE=Debug -DVARNSEL_SANITIZE=address,undefined -DVARNSEL_TESTS=ON \
  -DVARNSEL_BENCHMARKS=OFF
suite "thread sanitizer: the sound path" run_suite build-tsan varnsel_tests -R '^AudioOutThreads\.' \
  -- -DCMAKE_BUILD_TYPE=Debug -DVARNSEL_SANITIZE=thread -DVARNSEL_TESTS=ON -DVARNSEL_BENCHMARKS=OFF

echo "== summary ($((SECONDS / 60)) min $((SECONDS % 60)) s in all)"
printf '%s\n' "${results[@]}"
exit $failed
