// Turns the picture of a refresh into colours, as the VGA's output would show it.
#pragma once

#include <cstdint>
#include <span>

#include "pc/picture.h"

namespace pc {

inline constexpr int picture_width(const Picture& p) {
    return p.kind == Picture::Kind::graphics ? graphics_width : text_width;
}
inline constexpr int picture_height(const Picture& p) {
    return p.kind == Picture::Kind::graphics ? graphics_height : text_height;
}

// One 0x00RRGGBB value a pixel, rows top first: 320 x 200 in mode 13h, 720 x 400 in text mode
// (9 x 16 cells). `out` holds at least picture_width * picture_height values.
void render_xrgb(const Picture& picture, std::span<std::uint32_t> out);

// True when the two pictures scan out to the same colours, whatever their refresh numbers.
bool looks_the_same(const Picture& a, const Picture& b);

inline constexpr std::uint32_t xrgb(Rgb6 c) {
    return (std::uint32_t{widen_6_to_8(c.red)} << 16) |
           (std::uint32_t{widen_6_to_8(c.green)} << 8) | widen_6_to_8(c.blue);
}

}  // namespace pc
