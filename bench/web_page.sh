#!/usr/bin/env bash
# The web page against the window program, side by side in one run: first picture, CPU shares
# over SECONDS of show (Chromium headless; window under Xvfb, dummy sound), the page's gzip size.
# usage: bench/web_page.sh [SECONDS [PAGE_FOLDER]]   (PAGE_FOLDER: build-web/site by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
site="${2:-build-web/site}"
work=$(mktemp -d)
trap 'kill "${intro:-}" "${xvfb:-}" "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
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
# What a server sends, gzipped at -6 as web servers do: a first visit, what it fetches besides,
# and the single file for the disk.
sizes=$(tests/tools/page_size.sh "$site")
read -r served extra single <<<"$sizes"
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
  console.log(`the renderer process by thread: ${Object.entries(page.threadShares)
    .map(([name, share]) => `${name.trim()} ${percent(share)}`).join(", ")}`);
  console.log(`pictures painted: ${page.picturesPerSecond.toFixed(1)} a second`);
  console.log(`tick to sound (queue and audio context latency): median ${page.soundDelayMsMedian.toFixed(0)} ms, ` +
    `most ${page.soundDelayMsMax.toFixed(0)} ms`);
  console.log(`the page, gzipped as a server sends it (index.html, .js, .wasm): ` +
    `${(process.argv[3] / 1024).toFixed(1)} KB, with the manifest and the service worker ` +
    `${((Number(process.argv[3]) + Number(process.argv[5])) / 1024).toFixed(1)} KB; ` +
    `the single file for the disk: ${(process.argv[4] / 1024).toFixed(1)} KB`);
' "$page" "$window_share" "$served" "$single" "$extra"
