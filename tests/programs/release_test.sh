#!/usr/bin/env bash
# The downloads of a release (scripts/release.sh) as a person gets them: the checksums verify;
# the .deb passes lintian without errors and unpacks to programs that print the version; the
# DOS zip's FILE_ID.DIZ keeps its limits, its VARNSEL.TXT is code page 437 with CR LF, and its
# VARNSEL.EXE (the build's own) runs in DOSBox to the end screen; the web zip's page loads from
# a plain static server; the Windows zip holds its programs, README.txt and licences, and its
# capture runs under Wine; and every one carries the project's version.
# usage: release_test.sh DIST_DIR NATIVE_BUILD
set -uo pipefail
dist="$(cd "$1" && pwd)" native="$(cd "$2" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tools/checks.sh"
. "$here/../tools/xvfb_display.sh"
. "$here/../dos/dosbox.sh"
work=$(mktemp -d)
xvfb="" server="" dosbox_pid=""
trap 'kill $dosbox_pid $server $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$native/CMakeCache.txt")"
architecture="$(dpkg --print-architecture)"
deb="$dist/varnsel_${version}_${architecture}.deb"
dos="$dist/varnsel-$version-dos.zip"
web="$dist/varnsel-$version-web.zip"
windows="$dist/varnsel-$version-windows-x64.zip"
sources="$dist/varnsel-$version.tar.gz"

# Every download under the version's name, each in the sums, and nothing else.
for file in "$deb" "$windows" "$dos" "$web" "$sources"; do
  [ -f "$file" ]
  check "$(basename "$file") is there" $? || true
done
(cd "$dist" && sha256sum --strict --quiet -c SHA256SUMS)
check "SHA256SUMS verifies" $? || true
[ "$(cd "$dist" && ls | grep -vx SHA256SUMS | LC_ALL=C sort)" = \
  "$(awk '{ print $2 }' "$dist/SHA256SUMS" | LC_ALL=C sort)" ]
check "SHA256SUMS lists every download" $? || true

# The Debian package.
lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1
status=$?
check "lintian finds no error in the .deb: $(grep -c '^E:' "$work/lintian.txt") errors" $status ||
  cat "$work/lintian.txt"
[ "$(dpkg-deb -f "$deb" Package Version Architecture | tr '\n' ' ')" = \
  "Package: varnsel Version: $version Architecture: $architecture " ]
check "the .deb's name and its control fields agree" $? || true
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' && dpkg-deb -f "$deb" Depends | grep -q libc6
check "its dependencies are found: $(dpkg-deb -f "$deb" Depends | head -c 60)..." $? || true
dpkg-deb -x "$deb" "$work/deb"
for program in varnsel-intro varnsel-capture; do
  [ "$(DISPLAY='' "$work/deb/usr/games/$program" --version)" = "$program $version" ]
  check "the unpacked $program prints $version" $? || true
  [ -s "$work/deb/usr/share/man/man6/$program.6.gz" ]
  check "its man page is in man6, compressed" $? || true
done
[ -f "$work/deb/usr/share/applications/varnsel-intro.desktop" ] &&
  [ -f "$work/deb/usr/share/icons/hicolor/48x48/apps/varnsel-intro.png" ] &&
  grep -q 'Nuked OPL3' "$work/deb/usr/share/doc/varnsel/copyright"
check "the desktop entry, the icon and the copyright (with Nuked OPL3's) where Debian keeps them" \
  $? || true

# The DOS release.
mkdir -p "$work/dos"
unzip -q "$dos" -d "$work/dos"
diz="$work/dos/FILE_ID.DIZ"
[ "$(wc -l <"$diz")" -le 10 ] && ! LC_ALL=C grep -q $'[^ -~\r]' "$diz" &&
  LC_ALL=C awk '{ sub(/\r$/, ""); if (length($0) > 45) exit 1 }' "$diz" &&
  ! LC_ALL=C grep -qv $'\r$' "$diz"
check "FILE_ID.DIZ: at most 10 lines of at most 45 characters, plain ASCII, CR LF" $? ||
  cat -A "$diz"
grep -q "v$version" "$diz"
check "FILE_ID.DIZ names version $version" $? || true
text="$work/dos/VARNSEL.TXT"
! LC_ALL=C grep -qv $'\r$' "$text" && iconv -f CP437 -t UTF-8 "$text" | tr -d '\r' >"$work/text" &&
  grep -q '═' "$work/text" && head -n 1 "$work/text" | grep -qx "VARNSEL $version" &&
  grep -q '386' "$work/text" && grep -q 'VGA' "$work/text" && grep -q 'AdLib' "$work/text" &&
  grep -q 'cycles=fixed' "$work/text"
check "VARNSEL.TXT: code page 437, CR LF, version $version, what it needs and DOSBox's settings" \
  $? || true
cmp -s "$work/dos/VARNSEL.EXE" "$native/VARNSEL.EXE"
check "VARNSEL.EXE is the build's own" $? || true

start_xvfb "$work"
run="$work/dosbox"
dosbox_drive "$run" "$work/dos/VARNSEL.EXE"
dosbox_batch "$run" VARNSEL.EXE
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DOSBOX_TIMEOUT=60 \
  run_dosbox "$run" "$(dosbox_window_config "$run")" &
dosbox_pid=$!
wait_for_dosbox_window
sleep 1
send_key Escape
facts="$native/tests/dos/dos_screenshot_facts"
dosbox_end_screen "$run" "$facts"
lit="$("$facts" "$run/end-screen.png" | awk '$1 == "lit" { print $2 }')"
[ "$("$facts" "$run/end-screen.png" | awk '$1 == "size" { print $2 }')" != 320x200 ] &&
  [ "${lit:-0}" -gt 10000 ]
check "the zip's VARNSEL.EXE runs in DOSBox to the end screen" $? || true
send_key Return
wait "$dosbox_pid" && dosbox_pid="" && [ "$(dosbox_status "$run")" = 0 ] &&
  dosbox_console_faults "$run"
check "a key ends it with status 0, no fault on DOSBox's console" $? || true
dosbox_pid=""

# The web release, on a plain static server.
mkdir -p "$work/web"
unzip -q "$web" -d "$work/web"
[ -s "$work/web/licences/Varnsel.txt" ] && grep -q 'Lesser General Public License' \
  "$work/web/licences/Nuked-OPL3.txt"
check "the web zip holds the licences of Varnsel and of Nuked OPL3" $? || true
python3 -m http.server --bind 127.0.0.1 --directory "$work/web" 0 >"$work/http.log" 2>&1 &
server=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/http.log" | head -1)"
  [ -n "$port" ] && break
  sleep 0.1
done
node "$here/web/release_page_test.mjs" "http://127.0.0.1:$port/varnsel/" "$version" \
  "$native/release-page.png"
check "the web zip's page, from a plain static server" $? || true

# The Windows release.
if [ -f "$windows" ]; then
  name="varnsel-$version-windows-x64"
  unzip -q "$windows" -d "$work/windows"
  folder="$work/windows/$name"
  [ -f "$folder/varnsel-intro.exe" ] && [ -f "$folder/varnsel-capture.exe" ] &&
    compgen -G "$folder/*.dll" >/dev/null
  check "the Windows zip holds both programs and their DLLs" $? || true
  ! LC_ALL=C grep -qv $'\r$' "$folder/README.txt" && grep -q "$version" "$folder/README.txt"
  check "its README.txt names version $version, with CR LF" $? || true
  for licence in Varnsel SDL2 Nuked-OPL3 libpng zlib libstdc++ winpthreads; do
    compgen -G "$folder/licences/$licence*.txt" >/dev/null
    check "it holds the licence of $licence" $? || true
  done
  # Unpacked as a person does, its programs find every DLL they need beside them.
  if command -v wine >/dev/null; then
    [ "$(WINEPREFIX="$work/wine" WINEDEBUG=-all wine "$folder/varnsel-capture.exe" --version \
      2>/dev/null | tr -d '\r')" = "varnsel-capture $version" ]
    check "the unpacked varnsel-capture.exe prints $version under Wine" $? || true
    WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true
  fi
fi

# The sources.
tar -xzf "$sources" -C "$work"
newest="$(sed -n 's/^## \([^ ]*\).*/\1/p' "$work/varnsel-$version/CHANGELOG.md" | head -1)"
[ "$newest" = "$version" ]
check "the sources unpack to varnsel-$version/, whose CHANGELOG.md starts at $version" $? || true
end_checks
