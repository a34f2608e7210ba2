// Turns a glyph bitmap into the span image that the blitter draws: skips over the pixels left
// alone, runs of the pixels set, in a buffer whose rows are 320 bytes apart.
#pragma once

#include <cstdint>
#include <vector>

#include "font_glyph.h"

namespace assetc {

inline constexpr int buffer_pitch = 320;

struct Span {
    int skip;    // bytes from the end of the previous run (or the cell origin) to this run
    int length;  // pixels drawn, never past the right edge of the cell
};

// The runs of set pixels, row by row and left to right.
std::vector<Span> spans_of(const GlyphRows& rows);

// Appends the image: item count, then skip and run items, every pixel in `colour`.
void append_span_image(const std::vector<Span>& spans, std::uint8_t colour,
                       std::vector<std::uint8_t>& out);

}  // namespace assetc
