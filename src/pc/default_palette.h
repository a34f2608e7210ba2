// The palettes that the video BIOS loads into the DAC when it sets a mode.
#pragma once

#include <array>

#include "pc/picture.h"

namespace pc {

// Mode 13h: the 16 EGA colours, 16 greys, nine rings of 24 hues (three intensities at three
// saturations), and eight blacks.
std::array<Rgb6, 256> mode_13h_default_dac();

// Mode 3: the 64 EGA colours in DAC entries 0..63 (bits 0..2 blue, green, red at 2/3; bits
// 3..5 the same at 1/3); the rest black.
std::array<Rgb6, 256> text_mode_default_dac();

// The attribute controller's palette in mode 3: text colour c shows DAC entry map[c].
inline constexpr std::array<std::uint8_t, 16> text_attribute_palette = {
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace pc
