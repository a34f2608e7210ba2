// The random generator: the same sequence for a seed on every platform, and draws scaled into
// their ranges in 32-bit arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "intro/control/random.h"

namespace {

std::vector<int> draws_after_seed(std::uint16_t seed, int count) {
    intro::seed_random(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(intro::random_draw());
    }
    return draws;
}

TEST(Random, SequenceIsFixedBySeed) {
    // The first draws of two seeds, as every build must give them.
    EXPECT_EQ(draws_after_seed(0, 4), (std::vector<int>{0, 21468, 9988, 22117}));
    EXPECT_EQ(draws_after_seed(1, 4), (std::vector<int>{16838, 5758, 10113, 17515}));
    EXPECT_EQ(draws_after_seed(1234, 1000), draws_after_seed(1234, 1000));
    EXPECT_NE(draws_after_seed(1234, 8), draws_after_seed(1235, 8));
}

TEST(Random, DrawsCoverTheirRange) {
    int lowest = 32767;
    int highest = 0;
    for (const int draw : draws_after_seed(0xFFFF, 100'000)) {
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, 32767);
        lowest = std::min(lowest, draw);
        highest = std::max(highest, draw);
    }
    EXPECT_LT(lowest, 16);
    EXPECT_GT(highest, 32767 - 16);
}

TEST(Random, ScaledDraws) {
    struct Case {
        std::int16_t draw, range, base;
        int expected;
    };
    const Case cases[] = {
        {0, 512, 100, 100}, {63, 512, 100, 100},   {64, 512, 100, 101}, {32767, 512, 100, 611},
        {0, 612, 80, 80},   {32767, 612, 80, 691}, {0, 10, 2, 2},       {3276, 10, 2, 2},
        {3277, 10, 2, 3},   {32767, 10, 2, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intro::scale_draw(c.draw, c.range, c.base), c.expected)
            << c.draw << " x " << c.range << " / 32768 + " << c.base;
    }
}

}  // namespace
