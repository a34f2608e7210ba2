/*
 * Encodes a bitmap as alternating skips and runs, each skip measured from the end of the run
 * before it. Pixels after the last run are left out, and an empty glyph becomes just a count of
 * zero.
 */
#include "font_spans.h"

namespace assetc {

namespace {
// Low byte first: 318 (013Eh) is stored as 3Eh, 01h.
void append_word(int value, std::vector<std::uint8_t>& out) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
}  // namespace

std::vector<Span> spans_of(const GlyphRows& rows) {
    std::vector<Span> spans;
    int position = 0;  // byte offset just past the last run, from the cell origin
    for (int row = 0; row < glyph_height; ++row) {
        int column = 0;
        while (column < glyph_width) {
            if (!pixel_set(rows, row, column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < glyph_width && pixel_set(rows, row, column)) {
                ++column;
            }
            const int offset = row * buffer_pitch + start;
            // With columns 3 and 4 set in rows 0 and 1, the first span is skip 3, length 2; the
            // second starts at 323, so its skip is 323 - 5 = 318.
            spans.push_back({offset - position, column - start});
            position = offset + (column - start);
        }
    }
    return spans;
}

void append_span_image(const std::vector<Span>& spans, std::uint8_t colour,
                       std::vector<std::uint8_t>& out) {
    // Each span counts as two items, its skip and its run.
    append_word(static_cast<int>(spans.size()) * 2, out);
    for (const Span& span : spans) {
        append_word(span.skip, out);
        append_word(span.length, out);
        out.insert(out.end(), static_cast<std::size_t>(span.length), colour);
    }
}

}  // namespace assetc
