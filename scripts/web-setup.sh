#!/usr/bin/env bash
# Installs what the web page needs on Debian 12 (emscripten; with --tests, the test browsers and
# the node packages of package-lock.json), and unpacks Debian's source package of AdPlug (for its
# FM chip) into build-sources/, as every build takes it. Installs and fetches only what is missing.
# usage: web-setup.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
tests="${1:-}"

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

packages=(emscripten dpkg-dev cmake g++ make)
# The browser tests: Chromium, Firefox ESR and WebKitGTK (its WebDriver and MiniBrowser; it
# needs an X server), and a sound server for the runs with sound.
[ "$tests" = "--tests" ] && packages+=(chromium firefox-esr webkit2gtk-driver xvfb pulseaudio)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
# Node.js may come from elsewhere than Debian (with its own npm): only a missing one is added.
command -v node >/dev/null || missing+=(nodejs)
[ "$tests" = "--tests" ] && ! command -v npm >/dev/null && missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

scripts/adplug-source.sh

if [ "$tests" = "--tests" ] &&
  { [ ! -d node_modules/playwright-core ] || [ ! -d node_modules/puppeteer-core ]; }; then
  npm ci --silent --no-audit --no-fund
fi
