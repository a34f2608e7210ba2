#!/usr/bin/env bash
# The Windows release: the programs and their DLLs in one folder with a README.txt and the
# licences of Varnsel and of what is built into them (SDL 2, Nuked OPL3 from AdPlug, libpng,
# zlib), all text with CR LF line ends. Prints the zip's path.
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
# The libraries' Windows builds come from the same Debian sources as these packages.
crlf_text /usr/share/doc/libsdl2-2.0-0/copyright "$version" >"$folder/licences/SDL2.txt"
crlf_text /usr/share/doc/libpng16-16/copyright "$version" >"$folder/licences/libpng.txt"
crlf_text /usr/share/doc/zlib1g/copyright "$version" >"$folder/licences/zlib.txt"
nuked_licence "$adplug" >"$work/nuked.txt"
crlf_text "$work/nuked.txt" "$version" >"$folder/licences/Nuked-OPL3.txt"
zip="$out/$name.zip"
zip_folder "$work" "$zip" "$name"
echo "$zip"
