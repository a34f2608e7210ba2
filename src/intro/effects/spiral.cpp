#include "intro/effects/spiral.h"

#include "intro/control/random.h"
#include "intro/control/tick_shared.h"
#include "intro/effects/ball_frames.h"
#include "intro/screen/blit.h"
#include "intro/screen/screen.h"

namespace intro {

std::uint8_t spiral_angle = 0;
std::int16_t spiral_dir = spiral_dir_at_load;
std::int16_t ball_count = 0;
std::int16_t freq_a = 0;
std::int16_t freq_b = 0;
std::int16_t arm_count = arm_count_at_load;

namespace {

// Bits 8..15 of the 16-bit product of the angle and a multiplier.
std::uint8_t radius_index(std::uint8_t angle, std::int16_t freq) {
    const auto product = static_cast<std::uint16_t>(angle * static_cast<std::uint16_t>(freq));
    return static_cast<std::uint8_t>(product >> 8);
}

}  // namespace

void draw_spiral() {
    // Ball j of every arm lies j + 1 angle steps on and uses frame 31 - j: ball 0 is the empty
    // frame. All arms get ball j before any gets ball j + 1, so larger balls cover smaller ones.
    // Each ball reads the tick's values afresh: a tick in mid-frame changes the rest of it.
    for (std::int16_t j = 0;; ++j) {
        sync_with_tick();
        if (j > ball_count) {
            break;
        }
        spiral_angle = static_cast<std::uint8_t>(spiral_angle + 2 * spiral_dir);
        const auto r1 =
            static_cast<std::int16_t>(CosTable[radius_index(spiral_angle, freq_a)] >> 3);
        const auto r2 =
            static_cast<std::int16_t>(CosTable[radius_index(spiral_angle, freq_b)] >> 2);
        const SpanImage* ball = BallFrames[ball_frame_count - 1 - j];
        for (std::int16_t arm = 1; arm <= arm_count; ++arm) {
            const auto offset = static_cast<std::int16_t>(angle_steps / arm_count * arm);
            const BallOrigin origin =
                ball_origin(static_cast<std::uint8_t>(spiral_angle + offset), r1, r2);
            blit_spans(static_cast<std::uint16_t>(origin.x), static_cast<std::uint16_t>(origin.y),
                       compose_buffer, ball);
        }
    }
    // Going forward the figure takes back all but one step, so it turns by 2 a frame; going
    // back it keeps the whole advance of 2 x (ball_count + 1).
    if (spiral_dir == 1) {
        spiral_angle = static_cast<std::uint8_t>(spiral_angle - 2 * ball_count);
    }
}

void randomise_spiral() {
    freq_a = scale_draw(random_draw(), 612, 80);
    freq_b = scale_draw(random_draw(), 612, 80);
    arm_count = scale_draw(random_draw(), 10, 2);
    spiral_dir = static_cast<std::int16_t>(-spiral_dir);
}

}  // namespace intro
