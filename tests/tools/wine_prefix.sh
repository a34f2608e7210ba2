#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests run in (WINEPREFIX) where it is missing, and gives its
# user folders that Wine links to the home folder (Pictures, Documents, ...) folders of their
# own inside the prefix: what the programs write under test stays there.
# usage: wine_prefix.sh
set -euo pipefail
export WINEDEBUG=-all
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  wine wineboot --init >/dev/null 2>&1
  wineserver --wait
fi
for folder in "$WINEPREFIX"/drive_c/users/*/*; do
  if [ -L "$folder" ]; then
    rm "$folder"
    mkdir "$folder"
  fi
done
