/*
 * Both routines work out a start address once, then only move forward: blit_keyed tests every
 * pixel for colour 0, while blit_spans jumps gaps and copies whole runs.
 */
#include "intro/screen/blit.h"

#include "door/hardware.h"

namespace intro {

namespace {
std::uint8_t* position(std::uint16_t x, std::uint16_t y, ScreenBuffer buffer) {
    return hw::linear(buffer, 0) + RowOffsets[y] + x;
}
}  // namespace

void blit_keyed(std::uint16_t x, std::uint16_t y, ScreenBuffer buffer, const BlockImage* image) {
    const std::uint16_t width = image_word(image);
    const std::uint16_t total = image_word(image + 2);
    const std::uint8_t* pixel = image + 4;
    std::uint8_t* p = position(x, y, buffer);
    std::uint16_t drawn = 0;
    do {
        for (std::uint16_t i = 0; i < width; ++i, ++p) {
            const std::uint8_t colour = *pixel++;
            if (colour != 0) {
                *p = colour;
            }
        }
        drawn = static_cast<std::uint16_t>(drawn + width);
        // p already stands width bytes on, so this lands on the same column one row down: for
        // width 16, 16 + 304 = 320.
        p += screen_width - width;
    } while (drawn < total);
}

void blit_spans(std::uint16_t x, std::uint16_t y, ScreenBuffer buffer, const SpanImage* image) {
    // Skip and run in pairs: a last skip alone moves past everything drawn.
    std::uint16_t pairs = image_word(image) / 2;
    const std::uint8_t* item = image + 2;
    std::uint8_t* p = position(x, y, buffer);
    for (; pairs != 0; --pairs) {
        p += image_word(item);
        const std::uint16_t length = image_word(item + 2);
        item += 4;
        // The move leaves p and item just past the run, where the next skip counts from and the
        // next pair begins.
        hw::move_bytes(p, item, length);
    }
}

}  // namespace intro
