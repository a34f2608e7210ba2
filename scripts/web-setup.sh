#!/usr/bin/env bash
# Installs what the web page needs on Debian 12 (emscripten; with --tests, chromium for the
# browser tests and playwright-core from the project's package-lock.json), and unpacks Debian's
# source package of AdPlug (for its FM chip) into FOLDER. Installs and fetches only what is missing.
# usage: web-setup.sh FOLDER [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
sources="$1"
tests="${2:-}"

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

packages=(emscripten dpkg-dev cmake g++ make)
[ "$tests" = "--tests" ] && packages+=(chromium)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
# Node.js may come from elsewhere than Debian (with its own npm): only a missing one is added.
command -v node >/dev/null || missing+=(nodejs)
[ "$tests" = "--tests" ] && ! command -v npm >/dev/null && missing+=(npm)

# apt-get source needs a source entry; Debian 12 ships only binary ones.
source_list=/etc/apt/sources.list.d/varnsel-debian-src.sources
updated=""
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding Debian's source packages to apt ($source_list)"
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    $sudo tee "$source_list" >/dev/null
  $sudo apt-get update -qq
  updated=yes
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  [ -n "$updated" ] || $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

mkdir -p "$sources"
if ! compgen -G "$sources/adplug-*/src" >/dev/null; then
  (cd "$sources" && apt-get source -qq adplug)
fi

if [ "$tests" = "--tests" ] && [ ! -d node_modules/playwright-core ]; then
  npm ci --silent --no-audit --no-fund
fi
