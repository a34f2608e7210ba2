#!/usr/bin/env bash
# The Debian package of the two programs: a build installed as Debian lays a package out (man
# pages compressed, the copyright and changelog in its doc folder), its dependencies found by
# dpkg-shlibdeps, packed by dpkg-deb with root as the owner. Prints the package's path.
# usage: deb.sh BUILD_DIR ADPLUG_SOURCES VERSION OUT_DIR
set -euo pipefail
build="$1" adplug="$2" version="$3" out="$4"
here="$(cd "$(dirname "$0")" && pwd)"
release="$here/../../data/release"
. "$here/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
umask 022

# Where dpkg-shlibdeps looks for a package being built.
stage="$work/debian/varnsel"
DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null
# Debian keeps games in /usr/games, on every user's PATH.
mv "$stage/usr/bin" "$stage/usr/games"
# As Debian's own tools strip a program: the compilers' names go too.
strip --remove-section=.comment --remove-section=.note "$stage"/usr/games/*
gzip -9n "$stage"/usr/share/man/man6/*.6
doc="$stage/usr/share/doc/varnsel"
mkdir -p "$doc"
{ cat "$release/copyright"; echo
  echo "The programs hold the FM chip's emulator, Nuked OPL3, from Debian's source package of"
  echo "AdPlug:"; echo; nuked_notice "$adplug" | sed 's/^/  /; s/^ *$//'
  echo "On Debian systems the GNU Lesser General Public License version 2.1 is in"
  echo "/usr/share/common-licenses/LGPL-2.1."; } >"$doc/copyright"
# A native package's changelog, in Debian's form, dated by the last commit.
date="$(date -R -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}")"
maintainer="$(sed -n 's/^Maintainer: //p' "$release/control")"
printf '%s\n' "varnsel ($version) stable; urgency=medium" "" \
  "  * Release $version: see CHANGELOG.md in the sources." "" \
  " -- $maintainer  $date" | gzip -9n >"$doc/changelog.gz"

mkdir -p "$stage/usr/share/lintian/overrides"
install -m 644 "$release/lintian-overrides" "$stage/usr/share/lintian/overrides/varnsel"

# dpkg-shlibdeps reads the package's names from a source tree's control file.
mkdir -p "$stage/DEBIAN"
printf 'Source: varnsel\n\nPackage: varnsel\nArchitecture: any\n' >"$work/debian/control"
# Its warning that the programs are not yet in a package's folder tells of its own layout only.
(cd "$work" && dpkg-shlibdeps -O -e debian/varnsel/usr/games/varnsel-intro \
  -e debian/varnsel/usr/games/varnsel-capture) >"$work/depends" 2>"$work/shlibdeps.log" ||
  { cat "$work/shlibdeps.log" >&2; exit 1; }
grep -v 'should already be installed' "$work/shlibdeps.log" >&2 || true
depends="$(sed -n 's/^shlibs:Depends=//p' "$work/depends")"

architecture="$(dpkg --print-architecture)"
sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$architecture/" \
  -e "s/@INSTALLED_SIZE@/$(du -sk --exclude=DEBIAN "$stage" | cut -f1)/" \
  -e "s/@DEPENDS@/$depends/" "$release/control" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -printf '%P\n' | LC_ALL=C sort |
  sed 's|^|usr/|' | xargs md5sum) >"$stage/DEBIAN/md5sums"
# The same build makes the same package.
[ -z "${SOURCE_DATE_EPOCH:-}" ] || find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

deb="$out/varnsel_${version}_${architecture}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
