// Start-up as the whole program runs it: the two checks with their messages and exit status,
// what a failed check leaves behind, the silent end without an FM chip, and the seed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "door/hardware.h"
#include "host/virtual/capture.h"
#include "intro/control/program.h"
#include "intro/control/random.h"
#include "intro/effects/spiral.h"
#include "pc/machine.h"
#include "tools/intro_run.h"

namespace {

using control_tests::IntroRun;
using control_tests::seconds;

constexpr char memory_message[] = "You need more free dos-memory!\n\n";
constexpr char vga_message[] = "You don't have a VGA-Card.. buy one!\n\n";

// Room for exactly one frame buffer's block, with its header, but not for two.
constexpr std::uint32_t one_block = 4002 * 16;

struct FailedStart {
    const char* what;
    std::uint32_t free_memory;
    bool vga;
    const char* output;
    int blocks_kept;  // blocks still taken when the program has ended
};
const FailedStart failed_starts[] = {
    {"almost no memory", 100, true, memory_message, 0},
    {"memory for neither buffer", one_block - 1, true, memory_message, 0},
    {"memory for the first buffer only", 2 * one_block - 1, true, memory_message, 1},
    {"memory short and no VGA", one_block + 64, false, memory_message, 1},
    {"no VGA", 400'000, false, vga_message, 2},
};

TEST(StartUp, AFailedCheckPrintsItsLineAndAnEmptyOneAndEndsWithStatus10) {
    for (const FailedStart& c : failed_starts) {
        host::CaptureOptions options;
        options.machine.free_memory = c.free_memory;
        options.machine.vga_present = c.vga;
        testing::internal::CaptureStdout();
        const host::CaptureResult result = host::run_capture(options, intro::program_main).value();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.what;
        EXPECT_EQ(result.status, 10) << c.what;
        EXPECT_FALSE(result.reached_stop_time) << c.what;
        EXPECT_EQ(result.end_time, 0) << c.what << ": ends at once";
    }
}

TEST(StartUp, AFailedCheckKeepsItsBlocksAndLeavesTheDisplayAlone) {
    for (const FailedStart& c : failed_starts) {
        IntroRun intro({.free_memory = c.free_memory, .vga_present = c.vga, .time_of_day = 0}, {},
                       seconds(1));
        testing::internal::CaptureStdout();
        EXPECT_EQ(intro.run(), 10) << c.what;
        testing::internal::GetCapturedStdout();
        // The next block lands behind every block the program still holds.
        const auto next = intro::hw::allocate_memory(16);
        ASSERT_FALSE(intro::hw::is_null(next)) << c.what;
        EXPECT_EQ(next.segment, pc::DosMemory::first_free_segment + 4002 * c.blocks_kept) << c.what;
        EXPECT_EQ(intro.pc.machine.vga().mode(), 0x03) << c.what;
        EXPECT_EQ(intro.pc.machine.vector(intro::hw::vector_user_tick),
                  &pc::Machine::bios_user_tick)
            << c.what;
    }
}

TEST(StartUp, WithoutAnFmChipTheProgramEndsSilentlyInMode13h) {
    host::CaptureOptions options;
    options.machine.fm_chip_present = false;
    testing::internal::CaptureStdout();
    const host::CaptureResult result = host::run_capture(options, intro::program_main).value();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.reached_stop_time);

    IntroRun intro({.fm_chip_present = false, .time_of_day = 0}, {}, seconds(1));
    EXPECT_EQ(intro.run(), 0);
    pc::Machine& machine = intro.pc.machine;
    EXPECT_EQ(machine.vga().mode(), 0x13);
    const std::uint8_t* screen = machine.memory().at(0xA000, 0);
    EXPECT_EQ(std::count(screen, screen + 64000, 0), 64000) << "a black screen";
    EXPECT_EQ(machine.vga().dac(31), (pc::Rgb6{60, 60, 42})) << "the ramp is set";
    EXPECT_EQ(machine.vector(intro::hw::vector_user_tick), &pc::Machine::bios_user_tick)
        << "on_tick never installed";
    EXPECT_EQ(machine.interrupt_controller().mask(), 0xB8)
        << "the keyboard interrupt is not masked";
}

TEST(StartUp, WritingTheMessageFailsWithStatus255) {
    // The capture program, its standard output on a device that takes the line or on one that
    // refuses every write.
    struct Case {
        const char* output;
        int status;
    };
    const Case cases[] = {{"/dev/null", 10}, {"/dev/full", 255}};
    for (const Case& c : cases) {
        const std::string command =
            std::string(VARNSEL_CAPTURE) + " --free-memory 1000 >" + c.output + " 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.output;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.output;
    }
}

struct Multipliers {
    std::int16_t freq_a, freq_b;
    bool operator==(const Multipliers&) const = default;
};

// freq_a and freq_b as start-up left them, seen on the first picture of the show.
Multipliers start_up_multipliers(std::uint32_t time_of_day) {
    IntroRun intro({.time_of_day = time_of_day, .keyboard_data = 0x81}, {}, seconds(0.2));
    std::optional<Multipliers> seen;
    intro.pc.host.on_picture([&](const pc::Picture& picture) {
        if (picture.kind == pc::Picture::Kind::graphics && !seen) {
            seen = Multipliers{intro::freq_a, intro::freq_b};
        }
    });
    intro.run();
    return seen.value_or(Multipliers{0, 0});
}

TEST(StartUp, TheTimeOfDaySeedsTheMultipliers) {
    struct Case {
        std::uint32_t first, second;
        bool same;
    };
    const Case cases[] = {
        {1000, 1000, true},
        {5000, 5000 + 65536, true},  // only the low 16 bits of the seconds seed
        {1000, 1001, false},
    };
    for (const Case& c : cases) {
        const Multipliers a = start_up_multipliers(c.first);
        const Multipliers b = start_up_multipliers(c.second);
        EXPECT_EQ(a == b, c.same) << c.first << " and " << c.second;
        for (const Multipliers& m : {a, b}) {
            EXPECT_GE(m.freq_a, 100);
            EXPECT_LE(m.freq_a, 611);
            EXPECT_GE(m.freq_b, 100);
            EXPECT_LE(m.freq_b, 611);
        }
        // Each is a draw from the generator seeded with those seconds, divided by 64, plus 100.
        intro::seed_random(static_cast<std::uint16_t>(c.first));
        const auto draw_a = intro::random_draw();
        const auto draw_b = intro::random_draw();
        EXPECT_EQ(a, (Multipliers{static_cast<std::int16_t>(draw_a / 64 + 100),
                                  static_cast<std::int16_t>(draw_b / 64 + 100)}));
    }
}

}  // namespace
