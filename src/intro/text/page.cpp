#include "intro/text/page.h"

#include "intro/assets/assets.h"
#include "intro/control/on_tick.h"
#include "intro/control/tick_shared.h"
#include "intro/screen/blit.h"
#include "intro/text/script.h"

namespace intro {

void draw_glyph(std::int16_t x, std::int16_t y, ScreenBuffer buffer, std::uint8_t code) {
    blit_spans(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), buffer,
               GlyphTable[code]);
}

void draw_page() {
    for (int r = 0; r < page_rows; ++r) {
        for (int c = 0; c < page_columns; ++c) {
            const std::uint8_t k = text_page.cells[r * page_columns + c];
            if (k == blank || k >= 0x80) {
                continue;
            }
            draw_glyph(static_cast<std::int16_t>(page_left + glyph_width * c),
                       static_cast<std::int16_t>(page_top + glyph_height * r), compose_buffer, k);
        }
    }
}

void erase_step() {
    // `erasing` keeps its 1 for the whole pass and gets its new value once, at the end, so the
    // tick never types into a page that is still being erased.
    std::uint16_t changed = 0;
    for (std::uint8_t& cell : text_page.cells) {
        auto v = static_cast<std::int8_t>(cell);
        if (v < static_cast<std::int8_t>(blank)) {
            ++v;
            changed = 1;
        }
        if (v > static_cast<std::int8_t>(blank)) {
            --v;
            changed = 1;
        }
        cell = static_cast<std::uint8_t>(v);
    }
    sync_with_tick();  // every cell written before the page goes back to the script
    script_state.erasing = changed;
}

void draw_cursor() {
    sync_with_tick();
    if (script_state.erasing != 0 || script_state.pause_ticks != 0 || (tick_phase & 8) == 0) {
        return;
    }
    const std::int16_t row = script_state.cursor_row;  // the row is read before the column
    const std::int16_t column = script_state.cursor_col;
    draw_glyph(static_cast<std::int16_t>(column * glyph_width + page_left),
               static_cast<std::int16_t>(row * glyph_height + page_top), compose_buffer,
               cursor_code);
}

}  // namespace intro
