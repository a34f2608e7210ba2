#!/usr/bin/env bash
# Makes every download of a release into dist/ (or DIR), from a clean copy of the sources at
# HEAD: the Debian package, the zips for Windows, DOS and the web, the sources, and their
# SHA256SUMS. The version is the project's (CMakeLists.txt). Prints the folder as its last line.
# With --built it packs what the test suites' builds already hold instead of building again.
# usage: release.sh [--out DIR] [--built NATIVE_BUILD WEB_BUILD [WINDOWS_PROGRAMS_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/dist" built=()
while [ $# -gt 0 ]; do
  case "$1" in
    --out) [ $# -ge 2 ] || { echo "release.sh: --out needs a folder" >&2; exit 2; }
      out="$2"; shift 2 ;;
    --built) [ $# -ge 3 ] || { echo "release.sh: --built needs two build folders" >&2; exit 2; }
      built=("$2" "$3"); shift 3
      if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then built+=("$1"); shift; fi ;;
    -h | --help) sed -n 2,6p "$0" | sed 's/^# \?//'; exit 0 ;;
    *) echo "release.sh: unknown option $1 (--out DIR, --built NATIVE WEB [WINDOWS])" >&2
      exit 2 ;;
  esac
done
scripts/setup.sh --release
# The archives carry the last commit's time, so that the same commit makes the same files.
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
export SOURCE_DATE_EPOCH

windows=""
if [ ${#built[@]} -gt 0 ]; then
  native="$(cd "${built[0]}" && pwd)" web="$(cd "${built[1]}" && pwd)"
  [ ${#built[@]} -lt 3 ] || windows="$(cd "${built[2]}" && pwd)"
  exe="$native/VARNSEL.EXE"
  adplug="$(sed -n 's/^VARNSEL_ADPLUG_SOURCES:PATH=//p' "$native/CMakeCache.txt")"
else
  if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "release.sh: made of HEAD; the uncommitted changes are left out" >&2
  fi
  sources="$root/build-release/varnsel"
  rm -rf "$root/build-release"
  mkdir -p "$sources"
  git archive HEAD | tar -x -C "$sources"
  # Debian's source packages, as the setup scripts fetched them, spare a download.
  cp -r "$root/build-sources" "$sources/"
  if [ -d "$root/build-windows/sources" ]; then
    mkdir -p "$sources/build-windows"
    cp -r "$root/build-windows/sources" "$sources/build-windows/"
  fi
  adplug="$sources/build-sources"
  native="$sources/build"
  # Debian's hardening flags, all of them, as its own packages are built with (CMake takes no
  # CPPFLAGS: its _FORTIFY_SOURCE goes with the compilers' flags).
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  CFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
    CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S "$sources" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNSEL_TESTS=OFF \
    -DVARNSEL_BENCHMARKS=OFF >/dev/null
  cmake --build "$native" -j"$(nproc)" --target varnsel-intro varnsel-capture
  exe="$("$sources/scripts/dos.sh" --build | tail -1)"
  web="$(dirname "$("$sources/scripts/web.sh" --build | tail -1)")"
  windows="$("$sources/scripts/windows.sh" --build | tail -1)"
fi
version="$("$native/apps/varnsel-capture" --version | cut -d' ' -f2)"

# Made aside and then moved into the folder, which may hold other files: only those of the same
# names are replaced, and the sums are this release's alone.
made="$(mktemp -d)"
trap 'rm -rf "$made"' EXIT
downloads=("$(scripts/release/deb.sh "$native" "$adplug" "$version" "$made")"
           "$(scripts/release/dos.sh "$exe" "$version" "$made")"
           "$(scripts/release/web.sh "$web/site" "$adplug" "$version" "$made")")
if [ -n "$windows" ]; then
  downloads+=("$(scripts/release/windows.sh "$windows" "$adplug" "$version" "$made")")
else
  echo "release.sh: no Windows zip: no folder of Windows programs was given" >&2
fi
downloads+=("$made/varnsel-$version.tar.gz")
git archive --format=tar --prefix="varnsel-$version/" HEAD | gzip -9n >"${downloads[-1]}"
names=()
for download in "${downloads[@]}"; do names+=("$(basename "$download")"); done
(cd "$made" && sha256sum -- "${names[@]}" >SHA256SUMS)
mkdir -p "$out"
mv -f "${downloads[@]}" "$made/SHA256SUMS" "$out/"
(cd "$out" && pwd)
