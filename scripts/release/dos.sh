#!/usr/bin/env bash
# The DOS release, as DOS productions were passed on: VARNSEL.EXE with a FILE_ID.DIZ and a
# VARNSEL.TXT (code page 437), both with CR LF line ends. Prints the zip's path.
# usage: dos.sh VARNSEL.EXE VERSION OUT_DIR
set -euo pipefail
exe="$1" version="$2" out="$(cd "$3" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
release="$here/../../data/release"
. "$here/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$exe" "$work/VARNSEL.EXE"
crlf_text "$release/FILE_ID.DIZ" "$version" ASCII >"$work/FILE_ID.DIZ"
crlf_text "$release/VARNSEL.TXT" "$version" CP437 >"$work/VARNSEL.TXT"
zip="$out/varnsel-$version-dos.zip"
zip_folder "$work" "$zip" VARNSEL.EXE FILE_ID.DIZ VARNSEL.TXT
echo "$zip"
