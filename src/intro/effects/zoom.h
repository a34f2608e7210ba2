// The exit transition: the last composed frame magnified into the centre of the screen, a
// little more on every displayed frame.
#pragma once

#include <cstdint>

#include "intro/screen/screen.h"

namespace intro {

// Plays the whole transition from compose_buffer to the screen: 327 frames, one per retrace.
void zoom_exit();

// Draws the source magnified over the whole screen, centred on pixel (160, 100). The scale s is
// a 16-bit fraction: one screen pixel covers s / 65,536 of a source pixel.
void zoom_frame(std::uint16_t s, ScreenBuffer source);

// Where the zoom's window onto the source starts, in 16.16 fixed point: the whole pixel and the
// fraction, for the columns and for the rows.
struct ZoomOrigin {
    std::uint16_t x0, fx, y0, fy;
};

inline constexpr ZoomOrigin zoom_origin(std::uint16_t s) {
    const std::uint32_t t = 0xFFFFu - s;  // the ones' complement: the part of the source cut away
    const std::uint32_t x = t * 160;
    const std::uint32_t y = t * 100;
    return {static_cast<std::uint16_t>(x >> 16), static_cast<std::uint16_t>(x & 0xFFFF),
            static_cast<std::uint16_t>(y >> 16), static_cast<std::uint16_t>(y & 0xFFFF)};
}

// The source byte that zoom_frame shows at screen pixel (c, r), in closed form. A column takes
// its step before it is used, a row only after, so the two axes round differently.
inline constexpr std::uint16_t zoom_source_offset(int c, int r, std::uint16_t s) {
    const ZoomOrigin o = zoom_origin(s);
    const std::uint32_t column = o.x0 + ((o.fx + static_cast<std::uint32_t>(c + 1) * s) >> 16);
    const std::uint32_t row = o.y0 + ((o.fy + static_cast<std::uint32_t>(r) * s) >> 16);
    return static_cast<std::uint16_t>(row * screen_width + column);
}

}  // namespace intro
