#!/usr/bin/env bash
# Cross-builds the window program and the capture for 64-bit Windows with Debian's MinGW-w64,
# over SDL2 and libpng built from Debian's source packages once into a prefix kept in
# build-windows/prefix/, and starts the intro under Wine.
# usage: windows.sh [--build | --tests] [OPTIONS...]
#   --build: only builds, and prints as its last line the folder with the programs and their DLLs
#   --tests: builds the test program too; OPTIONS go to varnsel-intro.exe otherwise
set -euo pipefail
cd "$(dirname "$0")/.."
mode=run
case "${1:-}" in
  --build) mode=build; shift ;;
  --tests) mode=tests; shift ;;
  -h | --help) sed -n 2,7p "$0" | sed 's/^# \?//'; exit 0 ;;
esac

scripts/setup.sh --windows
build="$PWD/build-windows"
sources="$build/sources" prefix="$build/prefix"
jobs="${VARNSEL_JOBS:-$(nproc)}"
toolchain="$PWD/cmake/mingw-w64.cmake"
mkdir -p "$sources" "$prefix"

# Unpacks Debian's source package PACKAGE into build-windows/sources once; prints its folder.
source_folder() {
  local found
  found="$(compgen -G "$sources/$2" | head -n 1 || true)"
  if [ -z "$found" ]; then
    (cd "$sources" && apt-get source -qq "$1" >/dev/null 2>&1) ||
      { echo "windows.sh: apt-get source $1 failed" >&2; exit 1; }
    found="$(compgen -G "$sources/$2" | head -n 1)"
  fi
  echo "$found"
}

# Builds one library with CMake into the prefix, once: a stamp names the source it came from.
build_library() {
  local name="$1" folder="$2"; shift 2
  local stamp="$prefix/.built-$(basename "$folder")"
  [ -e "$stamp" ] && return 0
  echo "windows.sh: building $(basename "$folder") for Windows into $prefix"
  cmake -S "$folder" -B "$build/libraries/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVARNSEL_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
  cmake --build "$build/libraries/$name" -j"$jobs" >/dev/null
  cmake --install "$build/libraries/$name" >/dev/null
  touch "$stamp"
}

libpng="$(source_folder libpng1.6 'libpng1.6-*')"
sdl2="$(source_folder libsdl2 'libsdl2-*')"
# scripts/setup.sh unpacked AdPlug's source, whose FM chip every build compiles.
adplug="$(compgen -G "$PWD/build-sources/adplug-*" | head -n 1)"
# zlib is Debian's own build for MinGW (libz-mingw-w64-dev). zlib and libpng are linked in
# statically: the programs carry them.
build_library libpng "$libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
  -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
build_library sdl2 "$sdl2" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
if [ "$mode" = tests ]; then
  build_library googletest /usr/src/googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF
fi

# The asset compiler runs on this machine, so it is built for it first.
cmake -S cmake/assetc -B "$build/assetc" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/assetc" -j"$jobs" --target assetc >/dev/null
tests=OFF targets=(varnsel-intro varnsel-capture)
if [ "$mode" = tests ]; then
  tests=ON targets+=(varnsel_tests)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DVARNSEL_WINDOWS_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DVARNSEL_ASSETC="$build/assetc/tools/assetc" -DVARNSEL_ADPLUG_SOURCES="$PWD/build-sources" \
  -DVARNSEL_TESTS="$tests" -DVARNSEL_BENCHMARKS=OFF \
  -DVARNSEL_NATIVE_BUILD="${VARNSEL_NATIVE_BUILD:-$PWD/build}" >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}" windows-programs

# The terms of what the programs carry, for a package to put beside them: SDL2, libpng and
# AdPlug (its FM chip, under the LGPL 2.1: their Debian source packages stay in sources/), zlib,
# and the compiler's C++ and thread runtimes. The project's own sources are its own.
licences="$build/licences"
mkdir -p "$licences"
cp "$sdl2/LICENSE.txt" "$licences/SDL2.txt"
cp "$sdl2/debian/copyright" "$licences/SDL2-debian-copyright.txt"
cp "$libpng/LICENSE" "$licences/libpng.txt"
cp "$adplug/COPYING" "$licences/AdPlug-LGPL-2.1.txt"
cp "$adplug/debian/copyright" "$licences/AdPlug-debian-copyright.txt"
cp /usr/share/doc/libz-mingw-w64/copyright "$licences/zlib.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$licences/libstdc++-libgcc.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licences/winpthreads-mingw-w64.txt"

if [ "$mode" != run ]; then
  echo "$build/programs"
  exit 0
fi
exec wine "$build/programs/varnsel-intro.exe" "$@"
