// The pulse of amber that the tick plays into DAC colour 1, one entry a tick.
#pragma once

#include <cstdint>

namespace intro {

struct CycleColour {
    std::uint8_t red, green, blue;  // 8-bit components; the DAC takes each shifted right by 2
};

struct ColourCycleTable {
    CycleColour entries[256];
    constexpr const CycleColour& operator[](int i) const { return entries[i]; }
};

// Red holds 108 for five entries, rises by 4 every 3 entries (156, 204 and 252 held for 4),
// then falls by 4 every 4 entries from 248 down to 112, which leads back to 108. Green is red
// less 60; blue is 0.
consteval ColourCycleTable make_colour_cycle() {
    ColourCycleTable table{};
    int red_of[256] = {};
    int entry = 0;
    for (; entry < 5; ++entry) {
        red_of[entry] = 108;
    }
    for (int red = 112; red <= 252; red += 4) {
        const int hold = (red == 156 || red == 204 || red == 252) ? 4 : 3;
        for (int i = 0; i < hold; ++i) {
            red_of[entry++] = red;
        }
    }
    for (int red = 248; entry < 256; red -= 4) {
        for (int i = 0; i < 4; ++i) {
            red_of[entry++] = red;
        }
    }
    for (int i = 0; i < 256; ++i) {
        table.entries[i] = {static_cast<std::uint8_t>(red_of[i]),
                            static_cast<std::uint8_t>(red_of[i] - 60), 0};
    }
    return table;
}

inline constexpr ColourCycleTable ColourCycle = make_colour_cycle();

}  // namespace intro
