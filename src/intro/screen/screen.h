// The mode 13h screen, the two off-screen frame buffers and the whole-frame operations on them.
#pragma once

#include <cstdint>

namespace intro {

// A 320 x 200 frame of colour indices, named by the segment at which it starts: pixel (x, y)
// is byte y * 320 + x from there.
using ScreenBuffer = std::uint16_t;

inline constexpr int screen_width = 320;
inline constexpr int screen_height = 200;
inline constexpr std::uint16_t screen_bytes = 64000;
inline constexpr ScreenBuffer screen = 0xA000;

extern ScreenBuffer compose_buffer;   // the frame being built; after the show, the last frame
extern ScreenBuffer backdrop_buffer;  // the chequered backdrop, drawn once

// True when the video BIOS answers the display combination query as a VGA does.
bool vga_present();
void set_mode_13h();
// DAC colours 16..31: the grey-amber ramp from black to a warm grey.
void set_ramp_palette();
void clear_buffer(ScreenBuffer buffer);
void copy_buffer(ScreenBuffer from, ScreenBuffer to);
// Returns at the end of a vertical retrace, with interrupts enabled whatever they were before.
void wait_retrace();

// The ramp's colour 16 + k as 6-bit DAC components.
struct DacColour {
    std::uint8_t red, green, blue;
};
inline constexpr DacColour ramp_colour(int k) {
    const auto level = static_cast<std::uint8_t>(4 * k);
    return {level, level, static_cast<std::uint8_t>((level * 180) >> 8)};
}
inline constexpr int ramp_first_colour = 16;
inline constexpr int ramp_length = 16;

}  // namespace intro
