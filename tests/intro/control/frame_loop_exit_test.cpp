// The show runs until the Esc key is released: the test before every frame, the first one
// included, reads the keyboard data port; pressing Esc or releasing other keys goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "intro/screen/screen.h"
#include "tools/intro_run.h"

namespace {

using control_tests::IntroRun;
using control_tests::refresh_counts;
using control_tests::seconds;

// The zoom that follows the frame loop shows 327 frames, one per refresh.
constexpr pc::PitTime zoom_counts = 327 * refresh_counts;
constexpr pc::PitTime stop = seconds(8);

struct Seen {
    bool graphics_shown = false;
    std::optional<pc::PitTime> text_mode_from;  // the first text picture after the show
    bool frame_drawn = false;                   // a graphics picture not all colour 0
};

TEST(FrameLoopExit, OnlyTheReleaseOfEscEndsTheShow) {
    struct Case {
        const char* what;
        std::vector<host::ScriptedKey> keys;
        std::optional<pc::PitTime> released;  // when Esc is released, if it is
    };
    const Case cases[] = {
        {"Esc held", {{seconds(1), 0x01}}, std::nullopt},
        {"Esc held, then released", {{seconds(1), 0x01}, {seconds(3), 0x81}}, seconds(3)},
        {"other keys pressed and released",
         {{seconds(0.5), 0x1C},
          {seconds(1), 0x9C},
          {seconds(1.5), 0x39},
          {seconds(2), 0xB9},
          {seconds(2.5), 0x9E}},
         std::nullopt},
        {"another key after the Esc release",
         {{seconds(2), 0x81}, {seconds(2.1), 0x39}},
         seconds(2)},
    };
    for (const Case& c : cases) {
        IntroRun intro({.time_of_day = 0}, c.keys, stop);
        Seen seen;
        intro.pc.host.on_picture([&](const pc::Picture& picture) {
            if (picture.kind == pc::Picture::Kind::text) {
                if (seen.graphics_shown) {
                    seen.text_mode_from = seen.text_mode_from.value_or(intro.pc.machine.time());
                }
                return;
            }
            seen.graphics_shown = true;
            if (std::any_of(picture.pixels.begin(), picture.pixels.end(),
                            [](std::uint8_t p) { return p != 0; })) {
                seen.frame_drawn = true;
            }
        });
        EXPECT_EQ(intro.run(), std::nullopt) << c.what << ": the end screen waits for a key";
        EXPECT_TRUE(seen.frame_drawn) << c.what;
        if (!c.released) {
            EXPECT_EQ(seen.text_mode_from, std::nullopt) << c.what;
            EXPECT_EQ(intro.pc.machine.vga().mode(), 0x13) << c.what;
            continue;
        }
        ASSERT_TRUE(seen.text_mode_from) << c.what;
        // Ended by the test before the next frame, then the zoom.
        EXPECT_GE(*seen.text_mode_from, *c.released + zoom_counts) << c.what;
        EXPECT_LE(*seen.text_mode_from, *c.released + zoom_counts + 2 * refresh_counts) << c.what;
    }
}

TEST(FrameLoopExit, EscReleasedDuringStartUpEndsTheShowBeforeAnyFrame) {
    IntroRun intro({.time_of_day = 0}, {{0, 0x81}}, stop);
    bool graphics_shown = false;
    bool anything_drawn = false;
    intro.pc.host.on_picture([&](const pc::Picture& picture) {
        if (picture.kind == pc::Picture::Kind::graphics) {
            graphics_shown = true;
            anything_drawn |= std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                          [](std::uint8_t p) { return p != 0; });
        }
    });
    intro.run();
    EXPECT_TRUE(graphics_shown) << "the zoom runs in mode 13h";
    EXPECT_FALSE(anything_drawn);
    // No frame was ever composed: the buffer holds what the allocator gave, zeros.
    const std::uint8_t* compose = intro.pc.pixels(intro::compose_buffer);
    EXPECT_EQ(std::count(compose, compose + intro::screen_bytes, 0), intro::screen_bytes);
    EXPECT_EQ(intro.pc.machine.vga().mode(), 0x03);
}

TEST(FrameLoopExit, AKeyAfterTheEndScreenEndsTheProgramWithTheKeyboardUnmasked) {
    for (const std::uint8_t mask_before : {0xB8, 0xBA}) {
        IntroRun intro({.time_of_day = 0, .pic_mask = mask_before},
                       {{seconds(0.5), 0x81}, {seconds(8), 0x39}}, seconds(20));
        EXPECT_EQ(intro.run(), 0);
        EXPECT_EQ(intro.pc.machine.interrupt_controller().mask(), mask_before & ~0x02);
        EXPECT_EQ(intro.pc.machine.vga().mode(), 0x03);
        EXPECT_EQ(intro.pc.machine.vector(intro::hw::vector_user_tick),
                  &pc::Machine::bios_user_tick)
            << "both tick handlers removed";
    }
}

}  // namespace
