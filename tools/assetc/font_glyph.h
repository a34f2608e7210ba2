// A font glyph as a small bitmap: the cell that the text font draws into.
#pragma once

#include <array>
#include <cstdint>

namespace assetc {

inline constexpr int glyph_width = 8;
inline constexpr int glyph_height = 12;
inline constexpr int glyph_count = 128;

// One byte per pixel row, top row first; bit 7 is column 0, bit 0 column 7.
using GlyphRows = std::array<std::uint8_t, glyph_height>;

constexpr bool pixel_set(const GlyphRows& rows, int row, int column) {
    return ((rows[row] >> (glyph_width - 1 - column)) & 1) != 0;
}

}  // namespace assetc
