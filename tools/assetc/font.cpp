// The text font: glyph art in, one span image per code out, with the table that points at them.
#include <string>

#include "compilers.h"
#include "font_art.h"
#include "font_spans.h"

namespace assetc {

namespace {

constexpr std::uint8_t text_colour = 1;
// Bounds the text renderer relies on: every glyph draws in a short, bounded time, and no skip
// reaches further than ten rows.
constexpr int max_items = 48;
constexpr int max_skip = 3200;

void check_limits(const SourceFile& source, const GlyphArt& glyph, const std::vector<Span>& spans) {
    const int items = static_cast<int>(spans.size()) * 2;
    if (items > max_items) {
        source.fail(glyph.header_line, "glyph needs " + std::to_string(items) +
                                           " span items, at most " + std::to_string(max_items));
    }
    for (const Span& span : spans) {
        if (span.skip > max_skip) {
            source.fail(glyph.header_line, "glyph skips " + std::to_string(span.skip) +
                                               " bytes between runs, at most " +
                                               std::to_string(max_skip) + " (ten rows)");
        }
    }
}

}  // namespace

void compile_font(const SourceFile& source, CppWriter& out) {
    std::vector<std::uint8_t> data;
    std::vector<std::size_t> offsets;
    for (const GlyphArt& glyph : read_glyph_art(source)) {
        const std::vector<Span> spans = spans_of(glyph.rows);
        check_limits(source, glyph, spans);
        offsets.push_back(data.size());
        append_span_image(spans, text_colour, data);
    }
    out.bytes("GlyphData", data);
    out.pointers("SpanImage", "GlyphTable", "GlyphData", offsets);
}

}  // namespace assetc
