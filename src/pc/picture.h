// What the VGA shows in one refresh, taken when its display period begins.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct Rgb6 {
    std::uint8_t red, green, blue;  // 0..63, as the DAC holds them
    bool operator==(const Rgb6&) const = default;
};

// The DAC's 6-bit components widened to 8 bits: the top bits repeated in the low two, so 0
// stays 0 and 63 becomes 255.
inline constexpr std::uint8_t widen_6_to_8(std::uint8_t v) {
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

inline constexpr int graphics_width = 320;
inline constexpr int graphics_height = 200;
inline constexpr int text_columns = 80;
inline constexpr int text_rows = 25;
inline constexpr int text_cell_width = 9;
inline constexpr int text_cell_height = 16;
inline constexpr int text_width = text_columns * text_cell_width;  // 720
inline constexpr int text_height = text_rows * text_cell_height;   // 400
// A preset row scan shows part of one more row at the bottom.
inline constexpr int text_rows_fetched = text_rows + 1;

struct Picture {
    enum class Kind : std::uint8_t { graphics, text };

    std::uint64_t refresh = 0;  // refreshes since power-on; this picture's number
    Kind kind = Kind::text;

    // Graphics mode 13h: one DAC index a pixel, and the whole DAC.
    std::array<std::uint8_t, graphics_width * graphics_height> pixels{};
    std::array<Rgb6, 256> dac{};

    // Text mode 3: the cells from the display start address on (character, attribute), the
    // 16 text colours as the attribute controller maps them into the DAC, and the row scan.
    std::array<std::uint8_t, text_columns * text_rows_fetched * 2> cells{};
    std::array<Rgb6, 16> text_colours{};
    std::uint8_t preset_row_scan = 0;
    bool cursor_shown = false;  // enabled and in the on half of its blink
    int cursor_cell = 0;        // relative to the display start; may lie off screen
    std::uint8_t cursor_start_line = 0;
    std::uint8_t cursor_end_line = 0;
    bool blinking_characters_on = true;  // attribute bit 7 characters in their on half
};

}  // namespace pc
