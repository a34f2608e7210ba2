#!/usr/bin/env bash
# The Windows release: the programs and their DLLs in one folder, stripped of their debugging
# information, with a README.txt and the licences of Varnsel and of what the programs hold (SDL 2,
# Nuked OPL3 from AdPlug, libpng, zlib, and MinGW-w64's C++ runtime and threads, as the Windows
# build lists them), all text with CR LF line ends. Prints the zip's path.
# usage: windows.sh PROGRAMS_DIR ADPLUG_SOURCES VERSION OUT_DIR
set -euo pipefail
programs="$1" adplug="$2" version="$3" out="$(cd "$4" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
release="$here/../../data/release"
. "$here/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

name="varnsel-$version-windows-x64"
folder="$work/$name"
mkdir -p "$folder/licences"
cp "$programs/varnsel-intro.exe" "$programs/varnsel-capture.exe" "$programs"/*.dll "$folder/"
crlf_text "$release/README-windows.txt" "$version" >"$folder/README.txt"
crlf_text "$release/copyright" "$version" >"$folder/licences/Varnsel.txt"
x86_64-w64-mingw32-strip --strip-debug "$folder"/*.exe "$folder"/*.dll
# The terms of what the programs carry, as scripts/windows.sh puts them beside the programs'
# folder, and the FM chip's notice with the licence's text.
terms="$(dirname "$programs")/licences"
[ -d "$terms" ] || { echo "windows.sh: no licences beside $programs" >&2; exit 1; }
for file in "$terms"/*; do
  crlf_text "$file" "$version" >"$folder/licences/$(basename "$file")"
done
nuked_licence "$adplug" >"$work/nuked.txt"
crlf_text "$work/nuked.txt" "$version" >"$folder/licences/Nuked-OPL3.txt"
zip="$out/$name.zip"
zip_folder "$work" "$zip" "$name"
echo "$zip"
