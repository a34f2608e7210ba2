#!/usr/bin/env bash
# Builds build-dos/VARNSEL.EXE, the intro as a real-mode DOS program, and starts it in DOSBox
# with the settings in scripts/dosbox.conf. With --build it only builds and prints the path of
# the EXE.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --dos
cmake -S . -B build-dos -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNSEL_DOS=ON \
  -DVARNSEL_BENCHMARKS=OFF >/dev/null
cmake --build build-dos -j"$(nproc)" --target varnsel-dos
exe="$PWD/build-dos/VARNSEL.EXE"
if [ "${1:-}" = "--build" ]; then
  echo "$exe"
  exit 0
fi
# DOSBox ends when the program does; the program's exit status stays inside DOSBox. What DOSBox
# says on the terminal goes to a log, shown only when DOSBox fails; its DOS prompt echoes
# nothing before the program.
log="$PWD/build-dos/dosbox.log"
if ! dosbox -conf scripts/dosbox.conf -c "@echo off" -c "mount c \"$(dirname "$exe")\" > nul" \
  -c "c:" -c "VARNSEL.EXE" -c "exit" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
