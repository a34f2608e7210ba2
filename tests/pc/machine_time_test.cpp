// The PC's time model: the retrace bit within each refresh, the rates of the timer tick and of
// the display, and how the interrupt flag holds a tick back.
#include <gtest/gtest.h>

#include <cstdint>

#include "door/hardware.h"
#include "pc/timing.h"
#include "tools/test_machine.h"
#include "tools/tick_log.h"

namespace {

using testing_support::TestMachine;

constexpr auto seconds = pc::seconds_to_counts;

// No FM chip: it would make a minute of sound for nothing.
constexpr pc::MachineConfig quiet{.fm_chip_present = false, .time_of_day = 0};

using pc_tests::logging_handler;
using pc_tests::tick_log;

// The machine is a member, so it is already built and bound when SetUp starts the tick log. Tests
// that make a further machine call log_ticks again, for the door then talks to the new one.
class MachineTime : public testing::Test {
  protected:
    void SetUp() override { pc_tests::log_ticks(); }
    TestMachine pc{quiet};
};

TEST_F(MachineTime, RetraceBitIsSetDuringLines412To414OfEveryRefresh) {
    // Refreshes and lines are listed in rising order because the machine's time is only ever moved
    // forward here. The later refreshes would show an error that builds up from one to the next.
    for (const std::int64_t refresh : {0, 1, 70, 701}) {
        for (const int line : {0, 1, 399, 400, 411, 412, 413, 414, 415, 448}) {
            const std::int64_t absolute = refresh * pc::lines_per_refresh + line;
            // The last count of the line as well as its first.
            for (const pc::PitTime t : {pc::line_time(absolute), pc::line_time(absolute + 1) - 1}) {
                pc.machine.advance_to(t);
                intro::hw::in_port(0x21);  // not a poll of 3DAh: read it as it is now
                const bool retrace = (intro::hw::in_port(0x3DA) & 0x08) != 0;
                EXPECT_EQ(retrace, line >= 412 && line <= 414)
                    << "refresh " << refresh << ", line " << line << ", count " << t;
            }
        }
    }
}

TEST_F(MachineTime, TicksComeAbout18Point2TimesASecond) {
    struct Case {
        pc::PitTime until;
        std::uint64_t ticks;
        std::uint64_t give_or_take;
    };
    // A tick comes every 65,536 counts of the timer, so the thousandth falls at about 54.925 s;
    // that case allows one either way. The other two are exact: the tick is delivered on its own
    // count and not one count earlier.
    const Case cases[] = {
        {seconds(54.925), 1000, 1},
        {pc::tick_time(1000), 1000, 0},
        {pc::tick_time(1000) - 1, 999, 0},
    };
    for (const Case& c : cases) {
        // Each case needs a machine whose time starts at 0; being bound last, it is also the one
        // whose ticks log_ticks records.
        TestMachine fresh(quiet);
        pc_tests::log_ticks();
        fresh.machine.advance_to(c.until);
        EXPECT_NEAR(static_cast<double>(tick_log().calls), static_cast<double>(c.ticks),
                    static_cast<double>(c.give_or_take))
            << "until count " << c.until;
        EXPECT_FALSE(tick_log().saw_interrupts_on) << "a tick runs with interrupts off";
    }
}

TEST_F(MachineTime, DisplayRefreshes70Point086TimesASecond) {
    for (const double span : {10.0, 60.0, 100.0}) {
        TestMachine fresh(quiet);
        std::uint64_t pictures = 0;
        fresh.host.on_picture([&](const pc::Picture&) { ++pictures; });
        fresh.machine.advance_to(seconds(span));
        // The expected numbers are not whole, for example 700.86 pictures in 10 s, hence the
        // tolerance of one picture. It stays at one for 100 s too, so a slightly wrong rate would
        // show there.
        EXPECT_NEAR(static_cast<double>(pictures), 70.086 * span, 1.0) << "in " << span << " s";
        EXPECT_EQ(fresh.machine.display_starts(), pictures);
    }
}

TEST_F(MachineTime, TicksWaitWhileInterruptsAreOffAndAtMostOneIsKept) {
    struct Case {
        int ticks_while_off;
        std::uint64_t delivered_on_enable;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {5, 1}};
    for (const Case& c : cases) {
        TestMachine fresh(quiet);
        pc_tests::log_ticks();
        // Ten counts past the third tick keeps the moment the flag is cleared clear of the tick's
        // edge.
        fresh.machine.advance_to(pc::tick_time(3) + 10);
        ASSERT_EQ(tick_log().calls, 3u);
        intro::hw::disable_interrupts();
        // Time runs on with interrupts off. In the last case ticks 4 to 8 fall in this stretch and
        // none reaches the handler.
        fresh.machine.advance_to(pc::tick_time(3 + c.ticks_while_off) + 10);
        EXPECT_EQ(tick_log().calls, 3u) << c.ticks_while_off << " ticks fell while off";
        intro::hw::enable_interrupts();
        EXPECT_TRUE(fresh.machine.interrupts_enabled());
        EXPECT_EQ(tick_log().calls, 3 + c.delivered_on_enable)
            << c.ticks_while_off << " ticks fell while off";
        if (c.delivered_on_enable != 0) {
            // The kept tick is delivered inside enable_interrupts, before time moves on, so its
            // time equals the machine's present time.
            EXPECT_EQ(tick_log().last_call_time, fresh.machine.time()) << "runs on the enable";
        }
        // The next tick comes on time again.
        fresh.machine.advance_to(pc::tick_time(4 + c.ticks_while_off));
        // With five ticks held back, the calls are 3 before, 1 on the enable and 1 for tick 9, so
        // 5 in all: the other four are lost, and the timer's rhythm is not shifted.
        EXPECT_EQ(tick_log().calls, 4 + c.delivered_on_enable);
    }
}

TEST_F(MachineTime, CallAsInterruptLeavesTheInterruptFlagAsItWas) {
    // Both states are needed: a call that simply turned interrupts on when it returned would pass
    // with true and fail with false.
    for (const bool enabled : {true, false}) {
        if (enabled) {
            intro::hw::enable_interrupts();
        } else {
            intro::hw::disable_interrupts();
        }
        // Clears the log so that the count below is this one call's alone, in each round.
        tick_log() = {};
        intro::hw::call_as_interrupt(logging_handler);
        EXPECT_EQ(tick_log().calls, 1u);
        EXPECT_FALSE(tick_log().saw_interrupts_on) << "the handler runs with interrupts off";
        EXPECT_EQ(pc.machine.interrupts_enabled(), enabled);
    }
}

}  // namespace
