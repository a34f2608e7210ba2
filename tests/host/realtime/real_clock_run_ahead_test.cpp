// A wait too short to sleep: the machine runs on to its end at once, ahead of the real time by
// no more than that, and the next wait, a longer one, ends by the real time, so nothing drifts.
#include <gtest/gtest.h>

#include <chrono>

#include "host/realtime/real_clock.h"
#include "tools/pit_counts.h"

namespace {

using namespace std::chrono_literals;
using Steady = host::RealClock::Steady;

using test_support::pit_counts;

TEST(RealClockRunAhead, AShortWaitNotSleptIsMadeUpByTheNextWait) {
    Steady::time_point real{};
    host::RealClock clock([&real] { return real; });
    real += 1s;
    const pc::PitTime start = clock.now();
    // The retrace (95 us) and the stretch to the next display period (1 ms), not slept: the
    // machine stands there, ahead of the real time, and nothing is let go.
    clock.keep_up_with(start + pit_counts(95us));
    clock.keep_up_with(start + pit_counts(1100us));
    EXPECT_EQ(clock.now(), start);
    real += 500us;
    // The next refresh's wait lasts until its time by the real clock: 14.27 ms from the start,
    // not from where the machine ran ahead to.
    EXPECT_EQ(clock.milliseconds_until(start + pit_counts(14270us)), 13);
    real += 13770us;
    clock.keep_up_with(start + pit_counts(14270us));
    EXPECT_EQ(clock.now(), start + pit_counts(14270us));
}

}  // namespace
