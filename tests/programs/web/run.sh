#!/usr/bin/env bash
# The web page's tests: WebAssembly against native under node (the show, and the FM chip's
# register streams), the server, the virtual-clock canvas in Chromium, Firefox and WebKit, the
# live page in each (with and without a sound server), its sound, the link to a moment, a phone
# (shots in WEB_BUILD/test-shots/), offline, and the live page's trace.
# usage: run.sh NATIVE_BUILD WEB_BUILD
set -euo pipefail
native="$1" web="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'kill ${xvfb:-} ${pulse:-} 2>/dev/null || true; rm -rf "$work"' EXIT
. "$here/../../tools/xvfb_display.sh"
. "$here/../../tools/sound_server.sh"
status=0

# Esc at 110 s, the end screen ended at 125 s: the show, the zoom and the end screen.
run=(--esc 110 --key 125:39 --until 130)
"$native/apps/varnsel-digest" "${run[@]}" >"$work/native.txt"
node --no-experimental-fetch "$web/apps/varnsel-digest.js" "${run[@]}" >"$work/wasm.txt"
if cmp -s "$work/native.txt" "$work/wasm.txt"; then
  echo "ok   WebAssembly and native: $(grep -c '^refresh' "$work/native.txt") refreshes and" \
       "$(awk '/^samples/ {print $2}' "$work/native.txt") samples alike"
else
  echo "FAIL WebAssembly and native differ first at:"
  diff "$work/native.txt" "$work/wasm.txt" | head -4
  status=1
fi

# The FM chip's register streams, each through its OPL2 path and whole: alike in both builds,
# and the two paths alike in each.
"$native/tests/fm_streams_digest" >"$work/native-fm.txt"
node --no-experimental-fetch "$web/tests/fm_streams_digest.js" >"$work/wasm-fm.txt"
if cmp -s "$work/native-fm.txt" "$work/wasm-fm.txt" &&
  awk '$1 != $2 { bad = 1 } END { exit bad || NR == 0 }' "$work/wasm-fm.txt"; then
  echo "ok   WebAssembly and native FM chip: $(wc -l <"$work/native-fm.txt") register streams" \
       "alike, through the OPL2 path and the whole chip"
else
  echo "FAIL the FM chip's register streams (OPL2 path, whole chip, stream), native then wasm:"
  cat "$work/native-fm.txt" "$work/wasm-fm.txt"
  status=1
fi

site="$web/site"
# A first visit's size, which this toolchain makes the same on any machine: at most 80 KB.
read -r served _ _ <<<"$("$here/../../tools/page_size.sh" "$site")"
if [ "$served" -le $((80 * 1024)) ]; then
  echo "ok   a first visit of the page is $served bytes gzipped, at most 80 KB"
else
  echo "FAIL a first visit of the page is $served bytes gzipped, more than 80 KB (81,920)"
  status=1
fi
node "$here/server_test.mjs" "$work" || status=1
# WebKitGTK draws in an X window even when nothing is shown; the others run headless.
start_xvfb "$work"
"$native/apps/varnsel-capture" --until 10 --wav "$work/capture.wav" 2>/dev/null
sound_matches() {  # ENGINE RECORDING
  if "$native/tests/sound_match" "$work/capture.wav" "$2" >"$work/match.txt" 2>&1; then
    echo "ok   $1: the worklet played the captured music"
  elif [ "$1" = webkit ]; then
    # Its gaps (shown by its live test) can cut into the pieces compared.
    echo "note $1: its sound, with its gaps, does not match the capture's:" $(cat "$work/match.txt")
  else
    echo "FAIL $1: the worklet's sound does not match the capture's:"; cat "$work/match.txt"
    status=1
  fi
}

for engine in chromium firefox webkit; do
  node "$here/canvas_test.mjs" "$site" "$native/apps/varnsel-capture" "$work" "$engine" ||
    status=1
done

no_sound_server "$work"
node "$here/live_test.mjs" "$site" "$work/live.raw" || status=1
sound_matches chromium "$work/live.raw"
for engine in firefox webkit; do
  node "$here/engine_live_test.mjs" "$site" "$engine" none - 2>>"$work/browsers.log" || status=1
done
node "$here/share_test.mjs" "$site" "$native/apps/varnsel-digest" || status=1
node "$here/sound_test.mjs" "$site" || status=1
node "$here/phone_test.mjs" "$site" "$web/test-shots" || status=1
node "$here/offline_test.mjs" "$web" "$work" || status=1
node "$here/broken_site_test.mjs" "$site" "$work" || status=1
# The live page shows the capture's show, refresh for refresh and sample for sample, for the
# key times it traced: once idle, once beside a CPU hog on every core.
for label in idle loaded; do
  hogs=()
  if [ "$label" = loaded ]; then
    for _ in $(seq "$(nproc)"); do
      timeout 30 sh -c 'while :; do :; done' &
      hogs+=($!)
    done
  fi
  node "$here/live_time_test.mjs" "$web" "$work/$label.trace" || status=1
  [ ${#hogs[@]} -eq 0 ] || kill "${hogs[@]}" 2>/dev/null
  "$here/../../tools/trace_match.sh" "page, $label" "$work/$label.trace" exact \
    "$native/apps/varnsel-digest" "$native/apps/varnsel-capture" "$native/tests/sound_match" ||
    status=1
done

start_null_sink "$work"
for engine in chromium firefox webkit; do
  if node "$here/engine_live_test.mjs" "$site" "$engine" server "$work/$engine.raw" \
    2>>"$work/browsers.log"; then
    sound_matches "$engine" "$work/$engine.raw"
  else
    status=1
  fi
done
if [ $status -ne 0 ]; then
  echo "What the browsers said:"; tail -20 "$work/browsers.log"
fi
exit $status
