// The screen operations on the PC: the ramp in DAC colours 16..31, the colour-cycle table,
// the retrace wait and a cleared frame on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "door/hardware.h"
#include "intro/screen/colour_cycle.h"
#include "intro/screen/screen.h"
#include "pc/scanout.h"
#include "tools/test_machine.h"
#include "tools/tick_log.h"

namespace {

using testing_support::TestMachine;

// Runs the screen operations against an emulated PC and reads the outcome back from the machine:
// the DAC after a palette change, the clock and interrupt flag after a retrace wait, the picture
// handed to the host after a buffer copy. The operations take no machine as an argument, so a
// TestMachine has to exist before they are called. The tests that need one build it from this
// configuration, which leaves out the FM chip and gives the time of day. The colour-cycle table is
// plain data and is checked without a machine.
constexpr pc::MachineConfig quiet{.fm_chip_present = false, .time_of_day = 0};

// A colour that no mode or ramp gives, different for every index.
pc::Rgb6 marker(int i) {
    // The remainders keep each component within 0..63, the DAC's six-bit range, so a marker reads
    // back exactly as it was written.
    return {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>((i * 7 + 3) % 64),
            static_cast<std::uint8_t>((i * 13 + 5) % 64)};
}

TEST(Screen, RampFillsColours16To31AndNothingElse) {
    TestMachine pc(quiet);
    // The mode set loads a palette of its own, so the markers have to be written after it.
    intro::set_mode_13h();
    // One index write is enough for all 256 colours, because the DAC moves on after every third
    // component.
    intro::hw::out_port(0x3C8, 0);
    for (int i = 0; i < 256; ++i) {
        intro::hw::out_port(0x3C9, marker(i).red);
        intro::hw::out_port(0x3C9, marker(i).green);
        intro::hw::out_port(0x3C9, marker(i).blue);
    }
    intro::set_ramp_palette();
    // Blue is seven tenths of red, rounded down: colour 20 has red 16, and 11.2 gives blue 11.
    const std::uint8_t blue[16] = {0, 2, 5, 8, 11, 14, 16, 19, 22, 25, 28, 30, 33, 36, 39, 42};
    for (int i = 0; i < 256; ++i) {
        const pc::Rgb6 expected =
            i >= 16 && i < 32 ? pc::Rgb6{static_cast<std::uint8_t>(4 * (i - 16)),
                                         static_cast<std::uint8_t>(4 * (i - 16)), blue[i - 16]}
                              : marker(i);
        EXPECT_EQ(pc.machine.vga().dac(i), expected) << "colour " << i;
    }
}

TEST(Screen, ColourCycleIsAPulseOfAmber) {
    // Red in runs: 108 five times, up by 4 every 3 entries with 156, 204 and 252 held for 4,
    // then down by 4 every 4 entries from 248 to 112.
    std::vector<int> red(5, 108);
    for (int value = 112; value <= 252; value += 4) {
        const bool held = value == 156 || value == 204 || value == 252;
        red.insert(red.end(), held ? 4 : 3, value);
    }
    for (int value = 248; value >= 112; value -= 4) {
        red.insert(red.end(), 4, value);
    }
    // The runs fill the table exactly: 5 entries of 108, then 36 rising values at 3 each plus 3
    // for the held ones, which is 111, then 35 falling values at 4 each, which is 140.
    ASSERT_EQ(red.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const intro::CycleColour& c = intro::ColourCycle[i];
        EXPECT_EQ(c.red, red[i]) << "entry " << i;
        EXPECT_EQ(c.green, c.red - 60) << "entry " << i;
        EXPECT_EQ(c.blue, 0) << "entry " << i;
        // No jump anywhere, the last entry to the first included.
        const int next = intro::ColourCycle[(i + 1) % 256].red;
        EXPECT_LE(std::abs(next - c.red), 4) << "entry " << i;
    }
    struct Case {
        int entry, red;
    };
    // Edges of the runs, stated apart from the loops above. For example, 156 starts at entry 38,
    // after 5 entries of 108 and eleven values (112 to 152) of 3 entries each, and being held for
    // 4 it ends at 41.
    const Case telling[] = {{0, 108},   {4, 108},   {5, 112},   {8, 116},   {38, 156},
                            {41, 156},  {75, 204},  {78, 204},  {112, 252}, {115, 252},
                            {116, 248}, {119, 248}, {120, 244}, {252, 112}, {255, 112}};
    for (const Case& c : telling) {
        EXPECT_EQ(intro::ColourCycle[c.entry].red, c.red) << "entry " << c.entry;
    }
}

// Turns a line within refresh r into a line counted from the start of refresh 0, the form that
// line_time takes.
constexpr std::int64_t line_of(std::int64_t r, int line) {
    return r * pc::lines_per_refresh + line;
}

TEST(Screen, WaitRetraceReturnsAtTheEndOfTheRetraceUnderWay) {
    struct Case {
        int called_at_line;
        int refreshes_later;  // of the retrace whose end it returns at
    };
    const Case cases[] = {
        {0, 0},   {100, 0}, {411, 0}, {412, 0},  // in the retrace from here
        {413, 0}, {414, 0}, {415, 1}, {448, 1},
    };
    // Refresh 5 shows that the result is relative to the refresh under way and not just to the
    // start of the clock.
    for (const std::int64_t refresh : {0, 5}) {
        for (const Case& c : cases) {
            // The wait has to leave interrupts on even when its caller had turned them off, hence
            // both starting states.
            for (const bool interrupts_on : {true, false}) {
                TestMachine pc(quiet);
                pc.machine.advance_to(pc::line_time(line_of(refresh, c.called_at_line)));
                if (!interrupts_on) {
                    intro::hw::disable_interrupts();
                }
                intro::wait_retrace();
                EXPECT_EQ(pc.machine.time(),
                          pc::line_time(line_of(refresh + c.refreshes_later, 415)))
                    << "called at line " << c.called_at_line << " of refresh " << refresh;
                EXPECT_TRUE(pc.machine.interrupts_enabled())
                    << "called at line " << c.called_at_line << " of refresh " << refresh;
            }
        }
    }
}

TEST(Screen, ATickDueDuringTheRetraceWaitRunsRightAfterIt) {
    TestMachine pc(quiet);
    pc_tests::log_ticks();
    // Just before tick 10; the wait lasts until the end of that refresh's retrace.
    const pc::PitTime start = pc::tick_time(10) - 50;
    pc.machine.advance_to(start);
    ASSERT_EQ(pc_tests::tick_log().calls, 9u);
    const std::int64_t line = pc::line_at(start);
    const std::int64_t end_line = line - line % pc::lines_per_refresh + 415 +
                                  (line % pc::lines_per_refresh >= 415 ? pc::lines_per_refresh : 0);
    // Guards the premise: tick 10 must fall due before the wait ends, or the checks below would
    // not show a delayed tick.
    ASSERT_GT(pc::line_time(end_line), pc::tick_time(10));
    intro::wait_retrace();
    EXPECT_EQ(pc_tests::tick_log().calls, 10u);
    // The handler runs at the moment the wait ends, later than the tick's own due time, so the
    // tick was held back and not lost.
    EXPECT_EQ(pc_tests::tick_log().last_call_time, pc::line_time(end_line));
}

TEST(Screen, AClearedBufferOnTheScreenScansOutAsColour0) {
    TestMachine pc(quiet);
    intro::set_mode_13h();
    // Screen and buffer get different non-zero fills, so zeros in the picture can only come from
    // the clear followed by the copy.
    std::fill_n(pc.pixels(intro::screen), intro::screen_bytes, 0x33);
    const intro::ScreenBuffer buffer = pc.make_buffer();
    std::fill_n(pc.pixels(buffer), intro::screen_bytes, 0x44);
    intro::clear_buffer(buffer);
    intro::copy_buffer(buffer, intro::screen);
    pc::Picture shown;
    pc.host.on_picture([&](const pc::Picture& picture) { shown = picture; });
    // A full refresh has to pass for the host to be handed a picture that shows the copied buffer.
    pc.machine.advance_to(pc.machine.time() + pc::counts_per_refresh);
    ASSERT_EQ(shown.kind, pc::Picture::Kind::graphics);
    EXPECT_EQ(std::count(shown.pixels.begin(), shown.pixels.end(), 0), intro::screen_bytes);
    std::vector<std::uint32_t> colours(320 * 200);
    pc::render_xrgb(shown, colours);
    EXPECT_EQ(std::count(colours.begin(), colours.end(), 0u), intro::screen_bytes) << "black";
}

}  // namespace
