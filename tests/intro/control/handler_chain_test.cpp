// The two tick handlers and the tear-down, in their order: the player kit's handler goes in
// first and on_tick on top of it; at the end the zoom still runs with on_tick, then on_tick
// comes off, the music stops, text mode comes, the end screen, and the keyboard is unmasked.
#include <gtest/gtest.h>

#include <vector>

#include "intro/control/on_tick.h"
#include "pc/player_kit.h"
#include "tools/intro_run.h"

namespace {

using control_tests::IntroRun;
using control_tests::seconds;

// What a viewer's refresh finds the machine doing.
struct Moment {
    pc::Picture::Kind kind;
    bool on_tick_installed;
    bool music_playing;
    bool keyboard_masked;
};

TEST(HandlerChain, OnTickSitsOnTheKitsHandlerAndEveryTickReachesTheMusic) {
    IntroRun run({.time_of_day = 0}, {}, seconds(5));
    EXPECT_FALSE(run.run().has_value());
    pc::Machine& machine = run.pc.machine;
    EXPECT_EQ(machine.installed_vector(0x1C), &intro::on_tick);
    EXPECT_EQ(intro::previous_tick_handler, &pc::PlayerKit::tick_handler);
    // Start-up takes no time of its own, so every tick so far went through both handlers.
    EXPECT_GT(machine.ticks_delivered(), 80u);
    EXPECT_EQ(machine.player_kit().steps(), machine.ticks_delivered());
}

TEST(HandlerChain, ShutdownTakesThingsDownInReverseOrder) {
    IntroRun run({.time_of_day = 0},
                 {{seconds(3), 0x01}, {seconds(3.1), 0x81}, {seconds(12), 0x39}}, seconds(20));
    pc::Machine& machine = run.pc.machine;
    std::vector<Moment> moments;
    run.pc.host.on_picture([&](const pc::Picture& picture) {
        moments.push_back({picture.kind, machine.installed_vector(0x1C) == &intro::on_tick,
                           machine.player_kit().playing(),
                           (machine.interrupt_controller().mask() & 0x02) != 0});
    });
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(machine.installed_vector(0x1C), &pc::Machine::bios_user_tick);
    EXPECT_FALSE(machine.player_kit().playing());
    EXPECT_EQ(machine.interrupt_controller().mask() & 0x02, 0);

    // The last graphics refreshes are the zoom's: on_tick and the music still run.
    std::size_t first_text = 0;
    for (std::size_t i = 1; i < moments.size(); ++i) {
        if (moments[i].kind == pc::Picture::Kind::text &&
            moments[i - 1].kind == pc::Picture::Kind::graphics) {
            first_text = i;
        }
    }
    ASSERT_GT(first_text, 327u);
    for (std::size_t i = first_text - 327; i < first_text; ++i) {
        EXPECT_TRUE(moments[i].on_tick_installed) << i;
        EXPECT_TRUE(moments[i].music_playing) << i;
    }
    // From text mode on: no on_tick, no music, the keyboard masked until the program ends.
    for (std::size_t i = first_text; i < moments.size(); ++i) {
        EXPECT_EQ(moments[i].kind, pc::Picture::Kind::text) << i;
        EXPECT_FALSE(moments[i].on_tick_installed) << i;
        EXPECT_FALSE(moments[i].music_playing) << i;
        EXPECT_TRUE(moments[i].keyboard_masked) << i;
    }
}

}  // namespace
