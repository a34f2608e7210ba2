// The ball spiral: how the angle moves in each direction, where the arms and balls land, the
// extent of the figure, and the ranges of its re-randomisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "intro/control/random.h"
#include "intro/effects/spiral.h"
#include "intro/screen/screen.h"
#include "tools/test_machine.h"

namespace {

constexpr int width = 320;
// Frames 30 and 29, the two smallest balls, are single pixels in these colours, 7 columns right
// of and 8 rows below the ball's origin.
constexpr int ball_1_colour = 22;
constexpr int ball_2_colour = 24;

using Point = std::pair<int, int>;

// SetUp renews the buffer and nothing else. The spiral parameters are globals that keep what the
// last test left in them, so a test must set those its result depends on.
class Spiral : public testing::Test {
  protected:
    void SetUp() override {
        intro::compose_buffer = pc.make_buffer();
        intro::clear_buffer(intro::compose_buffer);
    }
    std::uint8_t* pixels() { return pc.pixels(intro::compose_buffer); }

    // The origins of the single-pixel balls drawn in this colour.
    std::set<Point> origins_in(int colour) {
        // Valid for figures of one or two balls. Larger frames use the same ring colours, 22 for
        // ring 3 and 24 for ring 4, and their pixels would be taken for origins. Being a set, the
        // result merges arms that land on one point.
        std::set<Point> origins;
        for (int offset = 0; offset < intro::screen_bytes; ++offset) {
            if (pixels()[offset] == colour) {
                origins.insert({offset % width - 7, offset / width - 8});
            }
        }
        return origins;
    }

    // One frame whose ball 1 lies at angle `angle`, in direction +1.
    void draw_ball_1_at(std::uint8_t angle, std::int16_t balls = 1) {
        // With direction +1 ball 1 is drawn 4 steps past the starting angle, so the start is set 4
        // back. The cast wraps it within the 256-step circle: angle 0 starts from 252. Arm count
        // and multipliers are the caller's to set first.
        intro::spiral_dir = 1;
        intro::ball_count = balls;
        intro::spiral_angle = static_cast<std::uint8_t>(angle - 4);
        intro::draw_spiral();
    }

    testing_support::TestMachine pc;
};

Point origin(std::uint8_t a, std::int16_t r1, std::int16_t r2) {
    const intro::BallOrigin at = intro::ball_origin(a, r1, r2);
    return {at.x, at.y};
}

// Direction +1 ends 2 steps on whatever the ball count, and 255 wraps to 1. Direction -1 goes back
// 2 steps plus 2 per ball: from 10 with 31 balls, 10 - 64 = -54, which is 202 in a byte.
TEST_F(Spiral, AngleMovesByDirectionAndBallCount) {
    struct Case {
        std::int16_t dir, balls;
        std::uint8_t start, end;
    };
    const Case cases[] = {
        {1, 0, 10, 12}, {1, 31, 10, 12}, {1, 5, 255, 1},    {-1, 0, 10, 8},
        {-1, 1, 10, 6}, {-1, 1, 2, 254}, {-1, 31, 10, 202},
    };
    intro::freq_a = 300;
    intro::freq_b = 500;
    for (const Case& c : cases) {
        intro::spiral_dir = c.dir;
        intro::ball_count = c.balls;
        intro::spiral_angle = c.start;
        intro::draw_spiral();
        EXPECT_EQ(intro::spiral_angle, c.end)
            << "direction " << c.dir << ", ball_count " << c.balls << ", from " << int(c.start);
    }
}

TEST_F(Spiral, NoBallsDrawNothing) {
    // A nonzero fill, because in a cleared buffer a stray write of colour 0 would go unnoticed.
    std::memset(pixels(), 0x5A, intro::screen_bytes);
    intro::ball_count = 0;
    intro::freq_a = 300;
    intro::freq_b = 500;
    intro::draw_spiral();
    EXPECT_EQ(std::count(pixels(), pixels() + intro::screen_bytes, 0x5A), intro::screen_bytes);
}

TEST_F(Spiral, BallOriginTurnsTheRadiusTerms) {
    struct Case {
        std::uint8_t a;
        std::int16_t r1, r2;
        Point expected;
    };
    // Step 64 has a sine of exactly 256, so its quarter turn is exact. Step 192 has -255, which
    // makes its two cases uneven: +63.75 gives 63 and column 215, while -63.75 gives -64 and
    // column 88.
    const Case cases[] = {
        {0, 32, 64, {184, 156}},
        {0, -32, -64, {120, 28}},  // (152 + r1, 92 + r2)
        {64, 32, 64, {88, 124}},
        {64, -32, -64, {216, 60}},  // (152 - r2, 92 + r1)
        {0, 0, 0, {152, 92}},
        // The shifts round toward minus infinity: -255 x 64 / 256 = -63.75 gives -64, and
        // -5 / 256 gives -1.
        {192, 0, 64, {215, 92}},
        {192, 0, -64, {88, 92}},
        {65, 1, 0, {151, 93}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(origin(c.a, c.r1, c.r2), c.expected)
            << "a " << int(c.a) << ", r1 " << c.r1 << ", r2 " << c.r2;
    }
}

TEST_F(Spiral, ArmsAreSpreadByWholeSteps) {
    // Multipliers 0 give r1 = 256 >> 3 and r2 = 256 >> 2 for every ball.
    struct Case {
        std::int16_t arms;
        std::vector<int> offsets;
    };
    // The step is 256 / arms in whole numbers, and the arms lie at 1, 2, ... steps from the base
    // angle. For 11 arms the step is 23 and the last arm lies at 253; where the division is exact,
    // the last offset is 256, the base angle itself.
    const Case cases[] = {
        {2, {128, 256}},
        {3, {85, 170, 255}},  // one step short of the base angle
        {4, {64, 128, 192, 256}},
        {8, {32, 64, 96, 128, 160, 192, 224, 256}},
        {11, {23, 46, 69, 92, 115, 138, 161, 184, 207, 230, 253}},
    };
    intro::freq_a = 0;
    intro::freq_b = 0;
    for (const Case& c : cases) {
        // draw_spiral draws over what is there, so the balls of the previous case would otherwise
        // be counted too.
        intro::clear_buffer(intro::compose_buffer);
        intro::arm_count = c.arms;
        draw_ball_1_at(0);
        std::set<Point> expected;
        for (const int offset : c.offsets) {
            expected.insert(origin(static_cast<std::uint8_t>(offset), 32, 64));
        }
        EXPECT_EQ(origins_in(ball_1_colour), expected) << c.arms << " arms";
    }
    // The loop takes its expected points from ball_origin itself. Here the four points are written
    // out, so an error in ball_origin can't cancel out.
    intro::clear_buffer(intro::compose_buffer);
    intro::arm_count = 4;
    draw_ball_1_at(0);
    EXPECT_EQ(origins_in(ball_1_colour),
              (std::set<Point>{{88, 124}, {120, 28}, {215, 60}, {184, 156}}));
}

TEST_F(Spiral, MultipliersPickTheRadiusTerms) {
    // Two arms, ball 1 at angle 64: the arms lie at 192 and 64. A multiplier of 256 takes the
    // angle itself as the index, cos 64 = 0; a multiplier of 0 takes index 0, cos 0 = 256.
    struct Case {
        std::int16_t freq_a, freq_b;
        std::set<Point> origins;
    };
    // For {256, 0} the arm at 64 lands in column 152 - 64 = 88 and the arm at 192 in column 152 +
    // 63 = 215, both on row 92.
    const Case cases[] = {
        {0, 0, {{88, 124}, {215, 60}}},     // r1 = 32, r2 = 64
        {256, 0, {{88, 92}, {215, 92}}},    // r1 = 0
        {0, 256, {{152, 124}, {152, 60}}},  // r2 = 0
        {256, 256, {{152, 92}}},            // both arms on the centre
    };
    intro::arm_count = 2;
    for (const Case& c : cases) {
        intro::clear_buffer(intro::compose_buffer);
        intro::freq_a = c.freq_a;
        intro::freq_b = c.freq_b;
        draw_ball_1_at(64);
        EXPECT_EQ(origins_in(ball_1_colour), c.origins)
            << "freq_a " << c.freq_a << ", freq_b " << c.freq_b;
    }
}

TEST_F(Spiral, EachBallUsesTheNextLargerFrameTwoStepsOn) {
    intro::arm_count = 2;
    // Multipliers 0 give both balls the same radius terms, so they differ by angle alone: ball 1
    // at 0 and 128, ball 2 at 2 and 130.
    intro::freq_a = 0;
    intro::freq_b = 0;
    draw_ball_1_at(0, 2);
    EXPECT_EQ(origins_in(ball_1_colour), (std::set<Point>{origin(0, 32, 64), origin(128, 32, 64)}));
    EXPECT_EQ(origins_in(ball_2_colour), (std::set<Point>{origin(2, 32, 64), origin(130, 32, 64)}));
}

TEST_F(Spiral, OriginsStayInTheirBox) {
    int left = 999, right = -999, top = 999, bottom = -999;
    for (int a = 0; a < 256; ++a) {
        // These are the full ranges of the radius terms: cosines run from -255 to 256, so cos >> 3
        // gives -32 to 32 and cos >> 2 gives -64 to 64.
        for (std::int16_t r1 = -32; r1 <= 32; ++r1) {
            for (std::int16_t r2 = -64; r2 <= 64; ++r2) {
                const auto [x, y] = origin(static_cast<std::uint8_t>(a), r1, r2);
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The largest radius is the root of 32² + 64², about 71.55. Rounding toward minus infinity
    // makes that 72 to the left and upwards but 71 to the right and downwards: 152 - 72 = 80 and
    // 152 + 71 = 223.
    EXPECT_EQ(left, 80);
    EXPECT_EQ(right, 223);
    EXPECT_EQ(top, 20);
    EXPECT_EQ(bottom, 163);
}

TEST_F(Spiral, WholeFiguresStayInColumns80To237AndRows20To178) {
    // Full figures of 11 arms over many multipliers and angles: no ball pixel outside the box.
    intro::arm_count = 11;
    intro::ball_count = 31;
    intro::seed_random(7);
    // The figures pile up in one buffer without clearing, so a single scan at the end covers them
    // all.
    for (int figure = 0; figure < 600; ++figure) {
        intro::freq_a = intro::scale_draw(intro::random_draw(), 612, 80);
        intro::freq_b = intro::scale_draw(intro::random_draw(), 612, 80);
        intro::spiral_angle = static_cast<std::uint8_t>(figure * 37);
        intro::spiral_dir = figure % 2 == 0 ? 1 : -1;
        intro::draw_spiral();
    }
    int outside = 0;
    int inside = 0;
    for (int offset = 0; offset < intro::screen_bytes; ++offset) {
        const int x = offset % width;
        const int y = offset / width;
        // The origin box widened by the 15 x 16 ball map: 223 + 14 = 237 and 163 + 15 = 178.
        const bool in_box = x >= 80 && x <= 237 && y >= 20 && y <= 178;
        (in_box ? inside : outside) += pixels()[offset] != 0 ? 1 : 0;
    }
    EXPECT_EQ(outside, 0);
    // Without this check a spiral that drew nothing would pass.
    EXPECT_GT(inside, 0);
}

TEST_F(Spiral, RandomiseTakesThreeDrawsAndTurnsBack) {
    intro::seed_random(4321);
    // A braced list is evaluated left to right, so draws[0] is the first draw. Seeding again
    // replays the same three for randomise_spiral, which must use them in the order freq_a,
    // freq_b, arm_count.
    const std::int16_t draws[] = {intro::random_draw(), intro::random_draw(), intro::random_draw()};
    intro::seed_random(4321);
    intro::spiral_dir = 1;
    intro::randomise_spiral();
    EXPECT_EQ(intro::freq_a, draws[0] * 612 / 32768 + 80);
    EXPECT_EQ(intro::freq_b, draws[1] * 612 / 32768 + 80);
    EXPECT_EQ(intro::arm_count, draws[2] * 10 / 32768 + 2);
    EXPECT_EQ(intro::spiral_dir, -1);
    intro::randomise_spiral();
    EXPECT_EQ(intro::spiral_dir, 1);
}

TEST_F(Spiral, RandomiseCoversItsRanges) {
    int freq_low = 9999, freq_high = 0, arms_low = 99, arms_high = 0;
    intro::seed_random(99);
    // Each end of the multiplier range comes from about 54 of the 32768 draw values, so 40,000
    // draws should reach both. The fixed seed makes the outcome repeatable.
    for (int call = 0; call < 20'000; ++call) {
        intro::randomise_spiral();
        for (const int freq : {intro::freq_a, intro::freq_b}) {
            freq_low = std::min(freq_low, freq);
            freq_high = std::max(freq_high, freq);
        }
        arms_low = std::min<int>(arms_low, intro::arm_count);
        arms_high = std::max<int>(arms_high, intro::arm_count);
    }
    EXPECT_EQ(freq_low, 80);
    EXPECT_EQ(freq_high, 691);
    EXPECT_EQ(arms_low, 2);
    EXPECT_EQ(arms_high, 11);
}

}  // namespace
