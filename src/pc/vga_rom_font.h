// The VGA's 8 x 16 character set (code page 437), 16 bytes a character, top row first, bit 7
// the leftmost pixel.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr int vga_font_height = 16;
extern const std::uint8_t VgaRomFont[256 * vga_font_height];

}  // namespace pc
