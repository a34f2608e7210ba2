#!/usr/bin/env bash
# Builds the intro and runs it in a window; its options are passed on (scripts/run.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNSEL_TESTS=OFF -DVARNSEL_BENCHMARKS=OFF \
  >/dev/null
cmake --build build -j"$(nproc)" --target varnsel-intro varnsel-capture
exec build/apps/varnsel-intro "$@"
