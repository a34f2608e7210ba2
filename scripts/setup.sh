#!/usr/bin/env bash
# Installs what the project needs on Debian 12, with apt (through sudo when not root), and only
# what is missing: what building and running need, with --dos DOSBox for the DOS program, and
# with --test what testing needs too (DOSBox included), and with --windows the cross toolchain,
# Wine and what the Windows programs' tests need.
# usage: scripts/setup.sh [--test | --dos | --windows]
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libadplug-dev libpng-dev libavformat-dev
          libavcodec-dev libavutil-dev libswresample-dev libswscale-dev)
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick
             clang-format desktop-file-utils dosbox adplay ffmpeg)
elif [ "${1:-}" = "--dos" ]; then
  packages+=(dosbox)
elif [ "${1:-}" = "--windows" ]; then
  # The posix thread variant: std::thread and std::mutex need it. dpkg-dev for apt-get source.
  packages=(cmake g++ make pkg-config dpkg-dev g++-mingw-w64-x86-64-posix
            gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 googletest xvfb xdotool x11-utils)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
