// The tick handler on the PC's timer tick: the ball count from the phase, the re-randomisation
// at the four phases where the count is 1, the text colour, and the script's share of a tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "door/hardware.h"
#include "intro/assets/assets.h"
#include "intro/control/on_tick.h"
#include "intro/effects/spiral.h"
#include "intro/screen/colour_cycle.h"
#include "intro/text/script.h"
#include "tools/test_machine.h"

namespace {

using testing_support::TestMachine;

class OnTick : public testing::Test {
  protected:
    void SetUp() override {
        intro::fill_page_with_blanks();
        intro::previous_tick_handler = &pc::Machine::bios_user_tick;
        intro::hw::dos_set_vector(intro::hw::vector_user_tick, intro::on_tick);
        intro::freq_a = 300;
        intro::freq_b = 400;
    }
    // The next tick of the PC's timer, delivered as the machine delivers it.
    void tick() { pc.machine.advance_to(pc::tick_time(++ticks_)); }

    TestMachine pc{{.fm_chip_present = false, .time_of_day = 0}};
    std::int64_t ticks_ = 0;
};

TEST_F(OnTick, BallCountFollowsTheCosineOfThePhaseBeforeItsStep) {
    struct Case {
        std::uint16_t phase;
        std::int16_t balls;
    };
    const Case cases[] = {
        {0, 31},  {10, 31}, {11, 30},  {61, 2},   {62, 1},   {63, 0},   {64, 0},   {65, 0},
        {66, 1},  {67, 2},  {118, 30}, {119, 31}, {128, 31}, {137, 31}, {138, 30}, {190, 1},
        {191, 0}, {193, 0}, {194, 1},  {245, 30}, {246, 31}, {255, 31},
    };
    intro::script_state.erasing = 1;  // keeps the script out of it
    for (const Case& c : cases) {
        intro::tick_phase = c.phase;
        tick();
        EXPECT_EQ(intro::ball_count, c.balls) << "phase " << c.phase;
        EXPECT_EQ(intro::tick_phase, (c.phase + 1) % 256) << "phase " << c.phase;
    }
}

TEST_F(OnTick, SpiralIsReRandomisedAtPhases62_66_190And194Only) {
    intro::script_state.erasing = 1;
    intro::spiral_dir = 1;
    std::vector<int> phases;
    for (int i = 0; i < 512; ++i) {
        const std::uint16_t phase = intro::tick_phase;
        const std::int16_t dir = intro::spiral_dir;
        tick();
        if (intro::spiral_dir != dir) {
            phases.push_back(phase);
        }
        // The reversed direction lasts only while an arm holds one ball or none.
        if (intro::spiral_dir == -1) {
            EXPECT_LE(intro::ball_count, 1) << "phase " << phase;
        }
    }
    EXPECT_EQ(phases, (std::vector<int>{62, 66, 190, 194, 62, 66, 190, 194}));
}

TEST_F(OnTick, DacColour1ShowsTheCycleEntryOfTheNewPhase) {
    // So the first tick shows entry 1, and entry 0 comes first on the 256th.
    intro::script_state.erasing = 1;
    for (int n = 1; n <= 300; ++n) {
        tick();
        const intro::CycleColour& entry = intro::ColourCycle[n % 256];
        EXPECT_EQ(pc.machine.vga().dac(1),
                  (pc::Rgb6{static_cast<std::uint8_t>(entry.red >> 2),
                            static_cast<std::uint8_t>(entry.green >> 2), 0}))
            << "tick " << n;
    }
    EXPECT_EQ(intro::tick_phase, 300 % 256);
}

TEST_F(OnTick, TheScriptStandsStillWhileErasingAndCountsItsPauseOtherwise) {
    struct Case {
        std::uint16_t erasing, pause;
        std::uint16_t pause_after;
        bool byte_executed;
    };
    const Case cases[] = {
        {1, 50, 50, false}, {1, 0, 0, false}, {0, 50, 49, false}, {0, 1, 0, false}, {0, 0, 0, true},
    };
    ASSERT_GE(intro::TextScript[20], 0x20) << "index 20 lies inside page 1: a character";
    for (const Case& c : cases) {
        intro::script_state = {.cursor_col = 3,
                               .cursor_row = 1,
                               .script_pos = 20,
                               .pause_ticks = c.pause,
                               .erasing = c.erasing};
        const std::uint16_t phase = intro::tick_phase;
        tick();
        EXPECT_EQ(intro::script_state.pause_ticks, c.pause_after)
            << "erasing " << c.erasing << ", pause " << c.pause;
        EXPECT_EQ(intro::script_state.script_pos, c.byte_executed ? 21 : 20)
            << "erasing " << c.erasing << ", pause " << c.pause;
        EXPECT_EQ(intro::script_state.erasing, c.erasing);
        // The rest of the tick runs whatever the script does.
        EXPECT_EQ(intro::tick_phase, (phase + 1) % 256);
    }
}

}  // namespace
