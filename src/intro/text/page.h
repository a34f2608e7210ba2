// Drawing the text page in colour 1, the cursor, and the erase effect that counts every cell
// down (or up) to the blank, one code per frame.
#pragma once

#include <cstdint>

#include "intro/screen/screen.h"

namespace intro {

inline constexpr int page_left = 12;
inline constexpr int page_top = 12;
inline constexpr int glyph_width = 8;
inline constexpr int glyph_height = 12;
inline constexpr std::uint8_t cursor_code = 0x5F;

// Draws the glyph of a code 00h..7Fh with its cell's top-left at (x, y).
void draw_glyph(std::int16_t x, std::int16_t y, ScreenBuffer buffer, std::uint8_t code);
// Draws every cell of the page that is not blank and below 80h into compose_buffer.
void draw_page();
// One pass of the erase: every cell one code nearer the blank; `erasing` gets 0 after the
// first pass that changes nothing.
void erase_step();
// The blinking underscore at the cursor, only while the script types.
void draw_cursor();

}  // namespace intro
