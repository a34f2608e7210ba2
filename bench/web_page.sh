#!/usr/bin/env bash
# The web page against the window program, side by side in one run: first picture, CPU shares
# over SECONDS of show (Chromium headless; window under Xvfb, dummy sound), the page's gzip size.
# usage: bench/web_page.sh [SECONDS]   (after scripts/web.sh --build and a native build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
work=$(mktemp -d)
trap 'kill "${intro:-}" "${xvfb:-}" "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

port=8087
python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web >/dev/null 2>&1 &
server=$!
. tests/tools/xvfb_display.sh
start_xvfb "$work"
SDL_AUDIODRIVER=dummy build/apps/varnsel-intro 2>/dev/null &
intro=$!
sleep 1
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before=$(ticks "$intro") since=$(date +%s%N)
page=$(node bench/web_page.mjs "http://127.0.0.1:$port/" "$seconds")
window_share=$(awk -v t="$(( $(ticks "$intro") - before ))" -v hz="$hz" \
  -v ns="$(( $(date +%s%N) - since ))" 'BEGIN { print t / hz / (ns / 1e9) }')
# What a server sends, gzipped at -6 as web servers do: the page with its code and data; and the
# single file for the disk.
served=0
for file in index.html index.js index.wasm; do
  served=$(( served + $(gzip -6c "build-web/$file" | wc -c) ))
done
single=$(gzip -6c build-web/varnsel.html | wc -c)
node -e '
  const page = JSON.parse(process.argv[1]);
  const window = Number(process.argv[2]);
  const percent = (x) => `${(100 * x).toFixed(2)}%`;
  console.log(`first picture after the click: ${page.firstPictureMs.toFixed(1)} ms`);
  console.log(`main thread over ${page.seconds.toFixed(0)} s: ${percent(page.mainThreadShare)} of a core; ` +
    `the window program over the same time: ${percent(window)}; ratio ${(page.mainThreadShare / window).toFixed(2)}`);
  console.log(`the page renderer process, all its threads: ${percent(page.rendererShare)} ` +
    `(ratio ${(page.rendererShare / window).toFixed(2)}); all the browser processes: ` +
    `${percent(page.browserShare)} (ratio ${(page.browserShare / window).toFixed(2)})`);
  console.log(`pictures painted: ${page.picturesPerSecond.toFixed(1)} a second`);
  console.log(`tick to sound (queue and audio context latency): median ${page.soundDelayMsMedian.toFixed(0)} ms, ` +
    `most ${page.soundDelayMsMax.toFixed(0)} ms`);
  console.log(`the page, gzipped as a server sends it (index.html, .js, .wasm): ` +
    `${(process.argv[3] / 1024).toFixed(1)} KB; the single file for the disk: ` +
    `${(process.argv[4] / 1024).toFixed(1)} KB`);
' "$page" "$window_share" "$served" "$single"
