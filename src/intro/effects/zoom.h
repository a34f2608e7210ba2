// The exit: the last frame magnified into the middle of the screen, a little more on every
// displayed frame, until four of its middle pixels fill the screen.
#pragma once

#include <cstdint>

#include "intro/screen/screen.h"

namespace intro {

inline constexpr std::uint16_t zoom_first_scale = 65535;
inline constexpr std::uint16_t zoom_scale_step = 200;
inline constexpr std::uint16_t zoom_last_scale_above = 300;

// 327 frames with s = 65,535 - 200k, each after a retrace wait, from compose_buffer.
void zoom_exit();
// One magnified copy of `source` over the whole screen, centred on (160, 100); one screen
// pixel covers s / 65,536 of a source pixel.
void zoom_frame(std::uint16_t s, ScreenBuffer source);

// Where screen pixel (c, r) reads from in the source at scale s (16.16 fixed point).
struct ZoomOrigin {
    std::uint16_t x0, y0, fx, fy;
};
constexpr ZoomOrigin zoom_origin(std::uint16_t s) {
    const std::uint32_t t = 65535u - s;
    const std::uint32_t x = t * 160u;
    const std::uint32_t y = t * 100u;
    return {static_cast<std::uint16_t>(x >> 16), static_cast<std::uint16_t>(y >> 16),
            static_cast<std::uint16_t>(x & 0xFFFF), static_cast<std::uint16_t>(y & 0xFFFF)};
}
constexpr std::uint16_t zoom_column_offset(const ZoomOrigin& o, std::uint16_t s, int c) {
    return static_cast<std::uint16_t>((o.fx + static_cast<std::uint32_t>(c + 1) * s) >> 16);
}
constexpr std::uint16_t zoom_source_row(const ZoomOrigin& o, std::uint16_t s, int r) {
    return static_cast<std::uint16_t>(o.y0 + ((o.fy + static_cast<std::uint32_t>(r) * s) >> 16));
}

}  // namespace intro
