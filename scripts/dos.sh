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
# DOSBox ends when the program does; its exit status stays inside DOSBox.
exec dosbox -c "mount c \"$(dirname "$exe")\"" -c "c:" -c "VARNSEL.EXE" -c "exit"
