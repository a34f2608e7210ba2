# Sourced by the release's packers: text files for DOS and Windows, the FM chip's licence notice,
# and zips that the same files always make alike.

# crlf_text TEMPLATE VERSION [CHARSET]: the template with its version, in CHARSET (UTF-8 when
# not given), with CR LF line ends (whatever ends it had), on standard output.
crlf_text() {
  sed "s/@VERSION@/$2/g" "$1" | iconv -f UTF-8 -t "${3:-UTF-8}" | LC_ALL=C sed 's/\r$//; s/$/\r/'
}

# zip_folder FOLDER ZIP ENTRIES...: the entries of FOLDER into ZIP, sorted, dated
# SOURCE_DATE_EPOCH where it is set, without the unpacker's extra attributes.
zip_folder() {
  local folder="$1" zip="$2"; shift 2
  rm -f "$zip"
  [ -z "${SOURCE_DATE_EPOCH:-}" ] || find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  (cd "$folder" && find "$@" | LC_ALL=C sort | TZ=UTC zip -X -q -9 -@ "$zip")
}

# nuked_notice ADPLUG_SOURCES: the copyright and licence notice of Nuked OPL3, which every
# program holds, as the comment that opens its source in AdPlug's source package says it.
nuked_notice() {
  local source
  source="$(find "$1" -path '*/src/nukedopl.c' | head -1)"
  [ -n "$source" ] || { echo "no nukedopl.c under $1" >&2; return 1; }
  sed -n '1,/^$/p' "$source" | sed -n 's|^// \{0,1\}||p' | sed '/./,$!d'
}

# nuked_licence ADPLUG_SOURCES: that notice with the licence's whole text, for a download that
# holds it built in.
nuked_licence() {
  nuked_notice "$1" && echo && cat /usr/share/common-licenses/LGPL-2.1
}
