// Pause: the machine's time stands still for as long as it lasts, then goes on from there at
// the real pace, with nothing of the pause to catch up on.
#include <gtest/gtest.h>

#include <chrono>

#include "host/realtime/real_clock.h"
#include "tools/pit_counts.h"

namespace {

using namespace std::chrono_literals;
using Steady = host::RealClock::Steady;

using test_support::pit_counts;

TEST(RealClockPause, TimeStandsStillAndGoesOnWithoutABurst) {
    for (const auto pause : {std::chrono::nanoseconds(50ms), std::chrono::nanoseconds(10min)}) {
        Steady::time_point real{};
        host::RealClock clock([&real] { return real; });
        real += 3s;
        const pc::PitTime before = clock.now();
        clock.pause();
        real += pause;
        clock.resume();
        EXPECT_EQ(clock.now(), before);
        real += 20ms;
        EXPECT_EQ(clock.now(), before + pit_counts(20ms));
        EXPECT_NEAR(clock.milliseconds_until(before + pit_counts(120ms)), 100, 1);
        // Pausing twice, or resuming without a pause, changes nothing.
        clock.pause();
        clock.pause();
        real += 1s;
        clock.resume();
        clock.resume();
        EXPECT_EQ(clock.now(), before + pit_counts(20ms));
    }
}

TEST(RealClockPause, AStallAfterThePauseIsStillBounded) {
    Steady::time_point real{};
    host::RealClock clock([&real] { return real; });
    real += 1s;
    clock.pause();
    real += 5s;
    clock.resume();
    const pc::PitTime before = clock.now();
    real += 10s;
    clock.keep_up_with(before);
    EXPECT_EQ(clock.now(), before + host::RealClock::max_lag);
}

}  // namespace
