#!/usr/bin/env bash
# Builds the web page into build-web/site/, the folder to publish, and serves that folder alone
# on http://127.0.0.1:8086/ (scripts/web-server.mjs).
# usage: web.sh [--build] [--host ADDR] [--port N]   --build: only builds, and prints the folder
set -euo pipefail
cd "$(dirname "$0")/.."
build_only="" host=127.0.0.1 port=8086
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build_only=yes; shift ;;
    --host | --port)
      [ $# -ge 2 ] || { echo "web.sh: $1 needs a value" >&2; exit 2; }
      [ "$1" = --host ] && host="$2" || port="$2"
      shift 2 ;;
    -h | --help) sed -n 2,4p "$0" | sed 's/^# \?//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (--build, --host ADDR, --port N)" >&2; exit 2 ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]{1,5}$ ]] || [ "$port" -gt 65535 ]; then
  echo "web.sh: --port $port: a port is a number from 0 to 65535" >&2
  exit 2
fi
if [ -z "$host" ]; then
  echo "web.sh: --host needs an address or a host name" >&2
  exit 2
fi

scripts/web-setup.sh
jobs="$(nproc)"
# emscripten's link step runs node programs that look for their modules here.
export NODE_PATH=/usr/share/nodejs

# The asset compiler runs on this machine, so it is built for it first.
cmake -S cmake/assetc -B build-web/assetc -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web/assetc -j"$jobs" --target assetc
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DVARNSEL_ASSETC="$PWD/build-web/assetc/tools/assetc" \
  -DVARNSEL_ADPLUG_SOURCES="$PWD/build-sources" >/dev/null
cmake --build build-web -j"$jobs" --target varnsel-site varnsel-digest fm_streams_digest

if [ -n "$build_only" ]; then
  echo "$PWD/build-web/site"
  exit 0
fi
exec node scripts/web-server.mjs build-web/site "$host" "$port"
