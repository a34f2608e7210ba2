// The VGA font glyphs that are built from geometry rather than drawn: the shades, the box-drawing
// lines, the blocks and the small square. Building them keeps every line and block exactly where
// its neighbour expects it, so they join from cell to cell.
#pragma once

#include <array>
#include <cstdint>

namespace assetc {

// 16 rows, top first, bit 7 the leftmost pixel.
using GlyphRows = std::array<std::uint8_t, 16>;

// B0h..DFh and FEh.
bool is_geometric_glyph(int code);
// The glyph for a code for which is_geometric_glyph holds.
GlyphRows geometric_glyph(int code);

}  // namespace assetc
