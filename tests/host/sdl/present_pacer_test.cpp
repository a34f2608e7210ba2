// The pacing of pictures to the display's refresh rate.
#include "host/sdl/present_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = host::PresentPacer::Clock;
using std::chrono::nanoseconds;

// One second of the machine's 70.086 pictures against a display of `display_hz`: how many
// are shown.
int shown_in_a_second(host::PresentPacer& pacer, Clock::time_point start) {
    const nanoseconds picture_period(14'268'184);
    int shown = 0;
    for (int i = 0; i < 70; ++i) {
        shown += pacer.due(start + i * picture_period) ? 1 : 0;
    }
    return shown;
}

TEST(PresentPacer, KeepsToTheDisplaysRate) {
    struct Case {
        int display_hz;
        int shown_at_least, shown_at_most;
    };
    for (const Case c : {Case{0, 70, 70}, Case{60, 59, 61}, Case{50, 49, 51}, Case{30, 29, 31}}) {
        const auto period = c.display_hz == 0
                                ? Clock::duration::zero()
                                : Clock::duration(std::chrono::seconds(1)) / c.display_hz;
        host::PresentPacer pacer(period);
        const int shown = shown_in_a_second(pacer, Clock::time_point{} + std::chrono::hours(1));
        EXPECT_GE(shown, c.shown_at_least) << c.display_hz << " Hz";
        EXPECT_LE(shown, c.shown_at_most) << c.display_hz << " Hz";
    }
}

TEST(PresentPacer, AfterAGapThePictureIsShownAtOnce) {
    host::PresentPacer pacer(std::chrono::milliseconds(16));
    const Clock::time_point start = Clock::time_point{} + std::chrono::hours(1);
    EXPECT_TRUE(pacer.due(start));
    EXPECT_FALSE(pacer.due(start + std::chrono::milliseconds(10)));
    EXPECT_TRUE(pacer.due(start + std::chrono::seconds(5)));
    // The new grid starts from there: not a burst to catch up the missed refreshes.
    EXPECT_FALSE(pacer.due(start + std::chrono::seconds(5) + std::chrono::milliseconds(10)));
}

}  // namespace
