#!/usr/bin/env bash
# Builds build-dos/VARNSEL.EXE, the intro as a real-mode DOS program, and starts it in DOSBox.
# With --build it only builds and prints the path of the EXE.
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
# A fixed speed above what the zoom needs (bench/README.md): DOSBox's default runs flat out
# here, and its emulated time, the music's included, falls behind on a busy machine. DOSBox
# ends when the program does; the program's exit status stays inside DOSBox.
exec dosbox -c 'config -set "cpu cycles=30000"' -c "mount c \"$(dirname "$exe")\"" -c "c:" \
  -c "VARNSEL.EXE" -c "exit"
