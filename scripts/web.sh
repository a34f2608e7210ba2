#!/usr/bin/env bash
# Builds the web page into build-web/ and serves that folder on http://127.0.0.1:8086/.
# --build: only builds, and prints the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-setup.sh build-web/sources
jobs="$(nproc)"
# emscripten's link step runs node programs that look for their modules here.
export NODE_PATH=/usr/share/nodejs

# The asset compiler runs on this machine, so it is built for it first.
cmake -S cmake/assetc -B build-web/assetc -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web/assetc -j"$jobs" --target assetc
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DVARNSEL_ASSETC="$PWD/build-web/assetc/tools/assetc" \
  -DVARNSEL_ADPLUG_SOURCES="$PWD/build-web/sources" >/dev/null
cmake --build build-web -j"$jobs" --target varnsel-page varnsel-page-file varnsel-digest

if [ "${1:-}" = "--build" ]; then
  echo "$PWD/build-web"
  exit 0
fi
echo "The show: http://127.0.0.1:8086/ (Ctrl+C stops the server)"
exec python3 -m http.server 8086 --bind 127.0.0.1 --directory build-web
