// The ball spiral: arms of shaded balls curving about the middle of the screen, the figure
// turning and changing shape. The frame loop draws it; the tick sets the number of balls and
// now and then picks a new shape.
#pragma once

#include <cstdint>

#include "intro/assets/trig_tables.h"

namespace intro {

// SpiralState, shared with the tick. draw_spiral reads each value where its algorithm uses it,
// so a tick in the middle of a frame changes the rest of that frame.
extern std::uint8_t spiral_angle;  // base angle of the figure, 256 steps a turn; wraps
extern std::int16_t spiral_dir;    // +1 or -1: the way the angle steps
extern std::int16_t ball_count;    // 0..31: index of each arm's last ball
extern std::int16_t freq_a;        // multiplier that picks the first radius term
extern std::int16_t freq_b;        // multiplier that picks the second radius term
extern std::int16_t arm_count;     // 2..11; never 0

inline constexpr std::int16_t spiral_dir_at_load = 1;
inline constexpr std::int16_t arm_count_at_load = 5;

// The figure turns about (152, 92); a ball's origin there puts its centre on (159, 100).
inline constexpr std::int16_t spiral_centre_x = 152;
inline constexpr std::int16_t spiral_centre_y = 92;

struct BallOrigin {
    std::int16_t x;
    std::int16_t y;
};

// The radius terms (r1, r2) turned by arm angle a about the figure's centre. The 16-bit sums
// are shifted arithmetically, so they round toward minus infinity.
constexpr BallOrigin ball_origin(std::uint8_t a, std::int16_t r1, std::int16_t r2) {
    const auto across = static_cast<std::int16_t>(CosTable[a] * r1 - SinTable[a] * r2);
    const auto down = static_cast<std::int16_t>(SinTable[a] * r1 + CosTable[a] * r2);
    return {static_cast<std::int16_t>((across >> 8) + spiral_centre_x),
            static_cast<std::int16_t>((down >> 8) + spiral_centre_y)};
}

// Draws every arm into the compose buffer and moves spiral_angle on.
void draw_spiral();
// Picks new multipliers and a new number of arms, and reverses the direction.
void randomise_spiral();

}  // namespace intro
