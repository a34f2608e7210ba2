#!/usr/bin/env bash
# The web page's release: the site folder as varnsel/, to unpack on any static web server, and
# beside it (not to be served) the licences of Varnsel and of the FM chip's emulator built into
# the page, Nuked OPL3. Prints the zip's path.
# usage: web.sh SITE_DIR ADPLUG_SOURCES VERSION OUT_DIR
set -euo pipefail
site="$1" adplug="$2" version="$3" out="$(cd "$4" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
release="$here/../../data/release"
. "$here/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -r "$site" "$work/varnsel"
mkdir -p "$work/licences"
cp "$release/copyright" "$work/licences/Varnsel.txt"
nuked_licence "$adplug" >"$work/licences/Nuked-OPL3.txt"
zip="$out/varnsel-$version-web.zip"
zip_folder "$work" "$zip" varnsel licences
echo "$zip"
