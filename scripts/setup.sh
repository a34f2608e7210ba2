#!/usr/bin/env bash
# Installs what the project needs on Debian 12, with apt (through sudo when not root), and only
# what is missing: what building and running need, with --dos DOSBox for the DOS program, with
# --release what packing a release needs, and with --test what testing needs too (DOSBox, AdPlug's
# library for its reference player, the release's checks, and the benchmarks' hyperfine and
# nasm), with --windows the cross toolchain, Wine and what the Windows programs' tests need;
# then unpacks AdPlug's source package, whose FM chip every build compiles.
# usage: scripts/setup.sh [--test | --dos | --release | --windows]
set -euo pipefail

# clang compiles the FM chip's C file, faster than g++ does (CMakeLists.txt); the window's X output
# draws through XCB's MIT-SHM and RENDER.
packages=(cmake g++ clang make pkg-config dpkg-dev libsdl2-dev libxcb-shm0-dev
          libxcb-render0-dev libpng-dev libavformat-dev libavcodec-dev libavutil-dev
          libswresample-dev libswscale-dev)
if [ "${1:-}" = "--test" ]; then
  packages+=(libadplug-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils
             imagemagick openbox clang-format desktop-file-utils dosbox adplay ffmpeg zip unzip
             lintian python3 hyperfine nasm)
elif [ "${1:-}" = "--dos" ]; then
  packages+=(dosbox)
elif [ "${1:-}" = "--release" ]; then
  packages+=(zip)
elif [ "${1:-}" = "--windows" ]; then
  # The posix thread variant: std::thread and std::mutex need it. dpkg-dev for apt-get source.
  packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev wine
             wine64 googletest xvfb xdotool x11-utils imagemagick)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
"$(dirname "$0")/adplug-source.sh"
