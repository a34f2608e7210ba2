#!/usr/bin/env bash
# The web page's release: the site folder as varnsel/, to unpack on any static web server.
# Prints the zip's path.
# usage: web.sh SITE_DIR VERSION OUT_DIR
set -euo pipefail
site="$1" version="$2" out="$(cd "$3" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -r "$site" "$work/varnsel"
zip="$out/varnsel-$version-web.zip"
zip_folder "$work" "$zip" varnsel
echo "$zip"
