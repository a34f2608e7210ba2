// The PC's clock and ports as the program relies on them: tick and refresh rates, the retrace
// wait, the DAC, the CRTC's preset row scan and the keyboard interrupt mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "intro/control/keyboard_irq.h"
#include "intro/screen/colour_cycle.h"
#include "intro/screen/screen.h"
#include "support/test_machine.h"

namespace {

namespace hw = intro::hw;
using testing_support::TestMachine;

// Checks the emulated PC's timing, palette, CRTC, keyboard port and interrupt mask by moving its
// clock or calling the program's own routines, then comparing the machine's state. Time is counted
// in PIT counts, with pit_hz of them to the second. Timer tests hook count_tick on the user tick
// vector, and this counter is how the handler reports back. It outlives a test, so each test that
// uses it sets it to zero before installing the handler.
std::uint64_t counted_ticks = 0;
void count_tick() {
    ++counted_ticks;
}

TEST(Clock, ThousandTicksTakeFiftyFourPointNineSeconds) {
    TestMachine pc;
    counted_ticks = 0;
    hw::dos_set_vector(hw::vector_user_tick, count_tick);
    // A tick comes every 65536 PIT counts, about 54.925 ms, so a thousand take 54.925 seconds. The
    // tolerance of one allows for the tick at the very edge.
    pc.machine.advance_to(static_cast<pc::PitTime>(54.925 * pc::pit_hz));
    EXPECT_NEAR(static_cast<double>(counted_ticks), 1000.0, 1.0);
}

TEST(Clock, SeventyPointZeroEightSixRefreshesASecond) {
    TestMachine pc;
    pc.machine.advance_to(100 * pc::pit_hz);
    // A hundred seconds at 70.086 refreshes a second make 7008.6, so counting over a long span
    // brings out the decimals of the rate.
    EXPECT_NEAR(static_cast<double>(pc.machine.display_starts()), 7008.6, 1.0);
}

TEST(Clock, ATickWaitsWhileInterruptsAreOffAndComesOnceAfter) {
    TestMachine pc;
    counted_ticks = 0;
    hw::dos_set_vector(hw::vector_user_tick, count_tick);
    hw::disable_interrupts();
    pc.machine.advance_to(pc::tick_time(3) + 10);  // three ticks fall due
    EXPECT_EQ(counted_ticks, 0u);
    hw::enable_interrupts();
    EXPECT_EQ(counted_ticks, 1u);  // the controller holds one request
    EXPECT_TRUE(pc.machine.interrupts_enabled());
}

TEST(WaitRetrace, CalledDuringARetraceReturnsAtItsEnd) {
    TestMachine pc;
    const pc::PitTime inside = pc::line_time(412 + 1);
    pc.machine.advance_to(inside);
    intro::wait_retrace();
    EXPECT_EQ(pc.machine.time(), pc::line_time(415));
    EXPECT_TRUE(pc.machine.interrupts_enabled());
    intro::wait_retrace();  // from outside a retrace: the end of the next one
    EXPECT_EQ(pc.machine.time(), pc::line_time(449 + 415));
}

TEST(Dac, IndexThenThreeComponentsWithAutoIncrement) {
    TestMachine pc;
    // Starting at the last colour makes the second group of three components show the wrap.
    hw::out_port(0x3C8, 255);
    for (std::uint8_t v : {1, 2, 3, 4, 5, 6}) {
        hw::out_port(0x3C9, v);
    }
    EXPECT_EQ(pc.machine.vga().dac(255), (pc::Rgb6{1, 2, 3}));
    EXPECT_EQ(pc.machine.vga().dac(0), (pc::Rgb6{4, 5, 6}));  // the index wraps to 0
}

TEST(Palette, RampWritesSixteenColoursAndNoOthers) {
    TestMachine pc;
    intro::set_mode_13h();
    // Plain auto takes a copy, so the ramp's writes to the machine's VGA do not alter what is
    // compared against later.
    const auto before = pc.machine.vga();
    intro::set_ramp_palette();
    // Each entry is a whole colour in the order red, green, blue: colour 17 should be 4, 4, 2.
    const pc::Rgb6 expected_blue[16] = {{0, 0, 0},    {4, 4, 2},    {8, 8, 5},    {12, 12, 8},
                                        {16, 16, 11}, {20, 20, 14}, {24, 24, 16}, {28, 28, 19},
                                        {32, 32, 22}, {36, 36, 25}, {40, 40, 28}, {44, 44, 30},
                                        {48, 48, 33}, {52, 52, 36}, {56, 56, 39}, {60, 60, 42}};
    for (int i = 0; i < 256; ++i) {
        if (i >= 16 && i < 32) {
            EXPECT_EQ(pc.machine.vga().dac(i), expected_blue[i - 16]) << i;
        } else {
            EXPECT_EQ(pc.machine.vga().dac(i), before.dac(i)) << i;
        }
    }
}

TEST(ColourCycle, FollowsItsRule) {
    const auto& table = intro::ColourCycle;
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(table[i].blue, 0);
        // Green follows red at a fixed distance, so it runs from 48 where red is 108 to 192 where
        // red is 252.
        EXPECT_EQ(table[i].green, table[i].red - 60);
        EXPECT_EQ(table[i].red % 4, 0);
    }
    EXPECT_EQ(table[0].red, 108);
    EXPECT_EQ(table[4].red, 108);
    EXPECT_EQ(table[5].red, 112);
    EXPECT_EQ(table[38].red, 156);
    EXPECT_EQ(table[41].red, 156);
    // 156 is held for a fourth entry, 41, so the next value starts at 42. Without the hold it
    // would start at 41.
    EXPECT_EQ(table[42].red, 160);
    EXPECT_EQ(table[112].red, 252);
    EXPECT_EQ(table[115].red, 252);
    EXPECT_EQ(table[116].red, 248);
    EXPECT_EQ(table[119].red, 248);
    EXPECT_EQ(table[252].red, 112);
    EXPECT_EQ(table[255].red, 112);
}

TEST(Screen, AClearedBufferShowsColourZeroEverywhere) {
    TestMachine pc;
    intro::set_mode_13h();
    const auto buffer = pc.make_buffer();
    std::memset(pc.pixels(buffer), 7, 64000);
    intro::clear_buffer(buffer);
    intro::copy_buffer(buffer, intro::screen);
    // Starts false so that the test fails if the host is never handed a picture.
    bool all_zero = false;
    pc.host.on_picture([&](const pc::Picture& picture) {
        // Each picture overwrites the verdict of the one before, so the last one delivered
        // decides.
        all_zero = std::all_of(picture.pixels.begin(), picture.pixels.end(),
                               [](std::uint8_t p) { return p == 0; });
    });
    intro::wait_retrace();
    // A fiftieth of a second is 20 ms, longer than the 14.3 ms of a refresh, so a whole refresh
    // passes after the copy.
    pc.machine.advance_to(pc.machine.time() + pc::pit_hz / 50);
    EXPECT_TRUE(all_zero);
}

TEST(Crtc, PresetRowScanReadModifyWriteKeepsTheTopBits) {
    TestMachine pc;
    hw::out_port(0x3D4, 0x08);
    hw::out_port(0x3D5, 0xA0);
    hw::out_port(0x3D4, 0x08);
    const std::uint8_t old = hw::in_port(0x3D5);
    // The mask E0h keeps bits 5 to 7 and clears the row scan: A0h stays A0h, and with 8 added it
    // becomes A8h.
    hw::out_port(0x3D5, static_cast<std::uint8_t>((old & 0xE0) | 8));
    EXPECT_EQ(pc.machine.vga().crtc(0x08), 0xA8);
}

TEST(Keyboard, ThePortKeepsTheLastScancode) {
    // Key A is pressed at count 100,000 and released at 200,000. The release code is the press
    // code with bit 7 set, 1Eh becoming 9Eh.
    TestMachine pc({.time_of_day = 0}, {{100'000, 0x1E}, {200'000, 0x9E}});
    EXPECT_EQ(hw::in_port(0x60), 0x9C);  // Enter's release, from the command line
    std::uint8_t value = 0;
    while ((value = hw::in_port(0x60)) == 0x9C) {  // a poll: it waits for the next event
    }
    EXPECT_EQ(value, 0x1E);
    EXPECT_EQ(pc.machine.time(), 100'000);  // the poll ends when the key comes
    // Leaves as soon as the byte differs from the press code, so the clock then stands at the time
    // of the release.
    while ((value = hw::in_port(0x60)) == 0x1E) {
    }
    EXPECT_EQ(value, 0x9E);
    EXPECT_EQ(pc.machine.time(), 200'000);
}

struct MaskCase {
    std::uint8_t before;
    bool mask;
    std::uint8_t after;
};

TEST(KeyboardInterrupt, MaskAndUnmaskChangeBitOneOnlyAndLeaveInterruptsOn) {
    // Bit 1 masks IRQ 1, the keyboard's line. B8h becomes BAh and back again, 02h shows that
    // unmasking can leave zero, and FFh that masking a line already masked changes nothing.
    for (const MaskCase c : {MaskCase{0xB8, true, 0xBA}, MaskCase{0xBA, false, 0xB8},
                             MaskCase{0x02, false, 0x00}, MaskCase{0xFF, true, 0xFF}}) {
        TestMachine pc({.time_of_day = 0, .pic_mask = c.before});
        // Interrupts start off, so finding them on afterwards shows that the routine itself
        // enabled them.
        hw::disable_interrupts();
        c.mask ? intro::mask_keyboard_irq() : intro::unmask_keyboard_irq();
        EXPECT_EQ(pc.machine.pic_mask(), c.after);
        EXPECT_TRUE(pc.machine.interrupts_enabled());
    }
}

}  // namespace
