// The audio queue follows the device's clock: a queue that stays too full makes the sound a
// little shorter, one that stays too empty a little longer, and a steady queue leaves it alone.
#include <gtest/gtest.h>

#include <vector>

#include "host/realtime/rate_matcher.h"

namespace {

struct Case {
    const char* name;
    double queued;     // how full the queue stays, against a target of 2,000 samples
    int lower, upper;  // output samples over 400 blocks of 250, after settling
};

class RateMatcherCase : public ::testing::TestWithParam<Case> {};

TEST_P(RateMatcherCase, SteersTowardsTheTarget) {
    host::RateMatcher matcher;
    const std::vector<std::int16_t> block(250, 1000);
    std::size_t produced = 0;
    for (int i = 0; i < 800; ++i) {
        const std::size_t n = matcher.convert(block, GetParam().queued, 2000).size();
        if (i >= 400) {
            produced += n;
        }
    }
    EXPECT_GE(produced, static_cast<std::size_t>(GetParam().lower));
    EXPECT_LE(produced, static_cast<std::size_t>(GetParam().upper));
    EXPECT_GE(matcher.ratio(), 1 - host::RateMatcher::max_correction);
    EXPECT_LE(matcher.ratio(), 1 + host::RateMatcher::max_correction);
}

INSTANTIATE_TEST_SUITE_P(Cases, RateMatcherCase,
                         ::testing::Values(Case{"Steady", 2000, 99'999, 100'001},
                                           Case{"TooFull", 4000, 90'000, 99'500},
                                           Case{"TooEmpty", 500, 100'500, 110'000}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RateMatcher, InterpolatesAcrossBlocksWithoutJumps) {
    host::RateMatcher matcher;
    std::vector<std::int16_t> ramp(100);
    std::int16_t value = 0;
    std::int16_t last = 0;
    for (int block = 0; block < 30; ++block) {  // up to 30,000: within 16 bits
        for (auto& sample : ramp) {
            sample = value;
            value = static_cast<std::int16_t>(value + 10);
        }
        for (const std::int16_t out : matcher.convert(ramp, 3000, 2000)) {
            EXPECT_LE(out - last, 11);  // a ramp of 10 a sample stays a ramp
            EXPECT_GE(out, last);
            last = out;
        }
    }
}

}  // namespace
