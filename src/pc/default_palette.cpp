/*
 * Computes the 256-entry DAC tables of mode 13h and text mode in 6-bit components. Both take their
 * EGA colours from ega_colour; mode 13h picks its 16 through text_attribute_palette, then adds
 * greys and the hue rings built from two small tables.
 */
#include "pc/default_palette.h"

#include <cstdint>

namespace pc {

namespace {

constexpr std::uint8_t ega_component(int colour, int high_bit, int low_bit) {
    return static_cast<std::uint8_t>(((colour >> high_bit) & 1) * 42 +
                                     ((colour >> low_bit) & 1) * 21);
}

// Colour 20 (010100b) has bits 2 and 4 set, giving red 42, green 21 and blue 0: brown.
constexpr Rgb6 ega_colour(int colour) {
    return {ega_component(colour, 2, 5), ega_component(colour, 1, 4), ega_component(colour, 0, 3)};
}

// Which of five levels red, green and blue take at each of the 24 hue steps: from blue through
// magenta, red, yellow, green and cyan back to blue.
constexpr std::array<std::array<std::uint8_t, 3>, 24> hue_steps = {{
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
}};

// One row per ring, indexed by the levels in hue_steps. Peaks of 63, 28 and 16 set the intensity;
// within a peak, a higher first value means a paler ring.
constexpr std::array<std::array<std::uint8_t, 5>, 9> hue_ring_levels = {{
    {0, 16, 31, 47, 63},
    {31, 39, 47, 55, 63},
    {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},
    {14, 17, 21, 24, 28},
    {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},
    {8, 10, 12, 14, 16},
    {11, 12, 13, 15, 16},
}};

constexpr std::array<std::uint8_t, 16> greys = {0,  5,  8,  11, 14, 17, 20, 24,
                                                28, 32, 36, 40, 45, 50, 56, 63};

}  // namespace

std::array<Rgb6, 256> mode_13h_default_dac() {
    std::array<Rgb6, 256> dac{};
    for (int i = 0; i < 16; ++i) {
        // The first 16 entries are the 16 text colours.
        dac[i] = ega_colour(text_attribute_palette[i]);
        dac[16 + i] = {greys[i], greys[i], greys[i]};
    }
    for (int ring = 0; ring < 9; ++ring) {
        for (int step = 0; step < 24; ++step) {
            const auto& levels = hue_ring_levels[ring];
            const auto& pick = hue_steps[step];
            // Ring 1, step 1 picks levels 1, 0 and 4, so entry 57 becomes {39, 31, 63}; the last
            // ring ends at entry 247.
            dac[32 + ring * 24 + step] = {levels[pick[0]], levels[pick[1]], levels[pick[2]]};
        }
    }
    return dac;  // 248..255 stay black
}

std::array<Rgb6, 256> text_mode_default_dac() {
    std::array<Rgb6, 256> dac{};
    for (int i = 0; i < 64; ++i) {
        dac[i] = ega_colour(i);
    }
    return dac;
}

}  // namespace pc
