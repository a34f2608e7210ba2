#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks what a desktop needs: both programs runnable from
# bin/, man pages, a desktop entry whose Exec and Icon resolve there, icons at their folders' sizes.
# Usage: install_test.sh CMAKE BUILD_DIR "ICON_SIZES"
set -euo pipefail
cmake="$1" build="$2" sizes="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for program in varnsel-intro varnsel-capture; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program missing or not executable"
done
for program in varnsel-intro varnsel-capture; do
  page="$prefix/share/man/man6/$program.6"
  [ -f "$page" ] || fail "share/man/man6/$program.6 missing"
  head -n 1 "$page" | grep -q "^\.TH ${program^^} 6 " || fail "$page has no .TH line for $program"
done
# The installed copy must not lean on the build tree: it makes a frame on its own.
"$prefix/bin/varnsel-capture" --until 0.2 --frames 10 "$prefix/frames/" 2>/dev/null
[ -s "$prefix/frames/frame-000010.png" ] || fail "installed varnsel-capture wrote no frame"

entry="$prefix/share/applications/varnsel-intro.desktop"
[ -f "$entry" ] || fail "share/applications/varnsel-intro.desktop missing"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
fi
# The keys a launcher needs, checked by hand too, where desktop-file-validate is missing.
[ "$(head -n 1 "$entry")" = "[Desktop Entry]" ] || fail "entry does not start with [Desktop Entry]"
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Type)" = "Application" ] || fail "Type is not Application"
[ -n "$(key Name)" ] || fail "no Name"
[ "$(key Terminal)" = "false" ] || fail "Terminal is not false"
exec_program="$(key Exec)"
[ -x "$prefix/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
icon="$(key Icon)"
[ -n "$icon" ] || fail "no Icon"

png_size() {  # prints WIDTHxHEIGHT from the PNG header
  local width height
  width=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  height=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${width}x${height}"
}
for size in $sizes; do
  file="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$file" ] || fail "icon ${size}x${size}/apps/$icon.png missing"
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "$file is no PNG"
  [ "$(png_size "$file")" = "${size}x${size}" ] || fail "$file is $(png_size "$file")"
done
[ -f "$prefix/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48x48 icon"
echo "install: programs, man pages, desktop entry and icons ($sizes) in place"
