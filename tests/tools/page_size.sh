#!/usr/bin/env bash
# What a server sends of the web page in SITE, gzipped at -6 as web servers do, in bytes: a first
# visit (index.html, index.js, index.wasm); what a first visit fetches besides, where the site
# has them (the manifest, the service worker); and the single file for the disk (0 if none).
# usage: page_size.sh SITE   (prints the three on one line)
set -euo pipefail
site="$1"
gzipped() { gzip -6c "$site/$1" | wc -c; }
served=0
for file in index.html index.js index.wasm; do
  served=$((served + $(gzipped "$file")))
done
extra=0
for file in manifest.webmanifest service-worker.js; do
  [ -f "$site/$file" ] && extra=$((extra + $(gzipped "$file")))
done
single=0
[ -f "$site/varnsel.html" ] && single=$(gzipped varnsel.html)
echo "$served $extra $single"
