// The audio queue follows the device's clock: a queue that stays too full makes the sound a
// little shorter, one that stays too empty a little longer, and a steady queue leaves it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/realtime/rate_matcher.h"
#include "pc/timing.h"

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

// A device whose clock runs off takes 25 ms blocks; the machine hands each refresh's sound on in
// three pieces. Within three seconds the queue is below 70 ms, where the sound device would let
// sound go, and stays there without running dry; the ratio has learnt the clocks' difference.
class RateMatcherClock : public ::testing::TestWithParam<double> {};

TEST_P(RateMatcherClock, FollowsADeviceWhoseClockRunsOff) {
    const double device_speed = GetParam();
    constexpr double rate = pc::fm_sample_rate;
    constexpr double target = rate * 0.040, bound = rate * 0.070;
    constexpr std::size_t block = 1243;
    constexpr double refresh = 1 / 70.086;
    constexpr double settled = 3;  // seconds
    host::RateMatcher matcher;
    double queued = target;  // the cushion the device starts with
    double next_refresh = 0, next_block = 0, highest_after_settling = 0, lowest_at_a_block = target;
    std::size_t made = 0;
    std::vector<double> late_ratios;
    while (next_refresh < 20) {
        if (next_refresh <= next_block) {
            const auto due = static_cast<std::size_t>(next_refresh * rate) - made;
            made += due;
            for (const std::size_t piece :
                 {due / 10, due * 3 / 10, due - due / 10 - due * 3 / 10}) {
                const std::vector<std::int16_t> sound(piece, 1000);
                queued += static_cast<double>(matcher.convert(sound, queued, target).size());
                if (next_refresh > settled) {
                    highest_after_settling = std::max(highest_after_settling, queued);
                }
            }
            if (next_refresh > 15) {
                late_ratios.push_back(matcher.ratio());
            }
            next_refresh += refresh;
        } else {
            if (next_block > settled) {
                lowest_at_a_block = std::min(lowest_at_a_block, queued);
            }
            queued = std::max(0.0, queued - block);
            next_block += block / (rate * device_speed);
        }
    }
    EXPECT_LT(highest_after_settling, bound);
    EXPECT_GE(lowest_at_a_block, static_cast<double>(block));
    const auto [low, high] = std::ranges::minmax(late_ratios);
    EXPECT_NEAR(low, device_speed, 0.005);
    EXPECT_NEAR(high, device_speed, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RateMatcherClock, ::testing::Values(0.97, 0.99, 1.0, 1.01, 1.03),
                         [](const auto& test) {
                             return "At" + std::to_string(static_cast<int>(test.param * 100 + 0.5));
                         });

}  // namespace
