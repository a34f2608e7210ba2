// Drawing the two image formats into a frame buffer. Neither clips: an image is placed by its
// byte offset, so whatever passes the right edge of a row goes on at the left of the next.
#pragma once

#include <cstdint>

#include "intro/screen/images.h"
#include "intro/screen/screen.h"

namespace intro {

struct RowOffsetTable {
    std::uint16_t offsets[screen_height];
    constexpr std::uint16_t operator[](int y) const { return offsets[y]; }
};

consteval RowOffsetTable make_row_offsets() {
    RowOffsetTable table{};
    for (int y = 0; y < screen_height; ++y) {
        table.offsets[y] = static_cast<std::uint16_t>(y * screen_width);
    }
    return table;
}

// Where each pixel row starts in a buffer: y * 320.
inline constexpr RowOffsetTable RowOffsets = make_row_offsets();

// Draws a block image with colour 0 transparent; at least one row is always drawn.
void blit_keyed(std::uint16_t x, std::uint16_t y, ScreenBuffer buffer, const BlockImage* image);
// Draws a span image; every run pixel is written, colour 0 included.
void blit_spans(std::uint16_t x, std::uint16_t y, ScreenBuffer buffer, const SpanImage* image);

// A 16-bit field of an image, least significant byte first.
inline constexpr std::uint16_t image_word(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

}  // namespace intro
