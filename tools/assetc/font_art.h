// Reads the font source: 128 glyphs drawn as text art, in order of their code.
#pragma once

#include <vector>

#include "font_glyph.h"
#include "source_file.h"

namespace assetc {

struct GlyphArt {
    int header_line;  // where the glyph's header stands, for errors found later
    GlyphRows rows;
};

// One entry per code 00h..7Fh. Fails on a malformed header, a glyph of the wrong size, an unknown
// character in the art, or a code that is missing, repeated or out of order.
std::vector<GlyphArt> read_glyph_art(const SourceFile& source);

}  // namespace assetc
