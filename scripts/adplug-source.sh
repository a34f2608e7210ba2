#!/usr/bin/env bash
# Unpacks Debian's source package of AdPlug into FOLDER (build-sources by default), where every
# build takes the FM chip's emulator from, unless it is there already. apt-get source needs
# dpkg-dev and a source entry, which Debian 12 does not ship: one is added for it.
# usage: adplug-source.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
sources="${1:-build-sources}"
compgen -G "$sources/adplug-*/src/nukedopl.c" >/dev/null && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
source_list=/etc/apt/sources.list.d/varnsel-debian-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding Debian's source packages to apt ($source_list)"
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    $sudo tee "$source_list" >/dev/null
  $sudo apt-get update -qq
fi
mkdir -p "$sources"
(cd "$sources" && apt-get source -qq adplug)
