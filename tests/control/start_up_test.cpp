// Start-up's checks, their messages and statuses, and how the show ends on the keyboard, as
// whole runs of the program on the headless host.
#include <gtest/gtest.h>

#include <string>

#include "host/headless/capture.h"
#include "intro/control/program.h"
#include "intro/effects/spiral.h"

namespace {

struct ProgramRun {
    host::CaptureResult result;
    std::string output;
};

ProgramRun run(host::CaptureOptions options) {
    ::testing::internal::CaptureStdout();
    ProgramRun r{host::run_capture(options, intro::program_main), {}};
    r.output = ::testing::internal::GetCapturedStdout();
    return r;
}

host::CaptureOptions with_memory(std::uint32_t bytes) {
    host::CaptureOptions options;
    options.machine.free_memory = bytes;
    options.stop_time = pc::pit_hz;
    return options;
}

struct FailureCase {
    const char* name;
    std::uint32_t free_memory;
    bool vga;
    const char* message;
};

class StartUpFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartUpFailure, PrintsItsLineAndAnEmptyOneAndEndsWithStatusTen) {
    auto options = with_memory(GetParam().free_memory);
    options.machine.vga_present = GetParam().vga;
    const ProgramRun r = run(options);
    EXPECT_FALSE(r.result.reached_stop_time);
    EXPECT_EQ(r.result.status, 10);
    EXPECT_EQ(r.output, std::string(GetParam().message) + "\n");
}

constexpr const char* memory_line = "You need more free dos-memory!\n";
constexpr const char* vga_line = "You don't have a VGA-Card.. buy one!\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpFailure,
    ::testing::Values(FailureCase{"NoMemoryAtAll", 0, true, memory_line},
                      // Enough for the first buffer only: the second request still fails.
                      FailureCase{"RoomForOneBuffer", 70'000, true, memory_line},
                      // Memory is checked first: short memory and no VGA give only its line.
                      FailureCase{"ShortMemoryAndNoVga", 70'000, false, memory_line},
                      FailureCase{"NoVga", 400'000, false, vga_line}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(StartUp, WithoutAnFmChipEndsSilentlyWithStatusZeroInGraphicsMode) {
    auto options = with_memory(400'000);
    options.machine.fm_chip_present = false;
    const ProgramRun r = run(options);
    EXPECT_FALSE(r.result.reached_stop_time);
    EXPECT_EQ(r.result.status, 0);
    EXPECT_EQ(r.output, "");
}

TEST(StartUp, TheSameSecondGivesTheSameSpiral) {
    std::int16_t first[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto options = with_memory(400'000);
        options.machine.time_of_day = 1234;
        options.keys = {{0, 0x81}};
        run(options);
        if (i == 0) {
            first[0] = intro::freq_a;
            first[1] = intro::freq_b;
        }
    }
    EXPECT_EQ(intro::freq_a, first[0]);
    EXPECT_EQ(intro::freq_b, first[1]);
    EXPECT_GE(intro::freq_a, 100);
    EXPECT_LE(intro::freq_a, 611);
}

// When the show ends depends only on the Esc release; the end screen then needs one more key.
struct KeyCase {
    const char* name;
    std::vector<host::ScriptedKey> keys;
    bool show_ends;
};

class ShowEnd : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ShowEnd, OnlyTheEscReleaseEndsTheShow) {
    auto options = with_memory(400'000);
    options.keys = GetParam().keys;
    options.keys.push_back({30 * pc::pit_hz, 0x39});  // a key for the end screen
    options.stop_time = 40 * pc::pit_hz;
    const ProgramRun r = run(options);
    EXPECT_EQ(!r.result.reached_stop_time, GetParam().show_ends);
}

constexpr pc::PitTime s = pc::pit_hz;
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowEnd,
    ::testing::Values(
        KeyCase{"EscReleasedBeforeTheFirstFrame", {{0, 0x81}}, true},
        KeyCase{"EscHeldDown", {{2 * s, 0x01}}, false},
        KeyCase{"EscPressedAndReleased", {{2 * s, 0x01}, {3 * s, 0x81}}, true},
        KeyCase{"OtherKeysReleased", {{2 * s, 0x1E}, {3 * s, 0x9E}, {4 * s, 0xB9}}, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
