// The program's pseudo-random generator: a 32-bit linear congruential generator whose draws are
// bits 16..30 of its state, so a seed gives the same sequence on every platform.
#pragma once

#include <cstdint>

namespace intro {

inline constexpr std::uint32_t random_state_at_load = 1;
extern std::uint32_t random_state;

void seed_random(std::uint16_t seed);
// The next value, 0..32767.
std::int16_t random_draw();

// A draw brought to base..base + range - 1 in 32-bit arithmetic: draw x range / 32768 + base.
constexpr std::int16_t scale_draw(std::int16_t draw, std::int16_t range, std::int16_t base) {
    return static_cast<std::int16_t>(static_cast<std::int32_t>(draw) * range / 32768 + base);
}

}  // namespace intro
