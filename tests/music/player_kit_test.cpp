// The player kit on the emulated PC: it plays from its own handler on vector 1Ch, one step a
// tick, and gives the vector back when stopped; the sound is the same on every run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "host/headless/capture.h"
#include "intro/assets/assets.h"
#include "intro/control/program.h"
#include "pc/player_kit.h"
#include "support/test_machine.h"

namespace {

using testing_support::TestMachine;

TEST(PlayerKit, ModuleSizeFollowsFromTheOrderList) {
    // The function gets only a pointer, so it has to find the end of the module from the data; the
    // stored size is the check on it.
    EXPECT_EQ(pc::hsc_module_size(intro::MusicModule), std::size_t{intro::music_module_size});
}

TEST(PlayerKit, PlaysOneStepATickAndGivesTheVectorBack) {
    TestMachine pc;
    namespace hw = intro::hw;
    // Read before the kit starts, since starting replaces the vector; the same value is expected
    // back after the stop.
    const auto before = hw::dos_get_vector(hw::vector_user_tick);
    // The kit must report a chip before the rest makes sense, so a zero answer ends the test here.
    ASSERT_NE(hw::call_player_kit(hw::kit_detect, 0, nullptr, 0, 0), 0);
    hw::call_player_kit(hw::kit_start, 0, intro::MusicModule, 0, 0);
    EXPECT_EQ(hw::dos_get_vector(hw::vector_user_tick), &pc::PlayerKit::tick_handler);
    // One count past the hundredth tick: that tick has surely been delivered and the next is still
    // far off, so the step count must be exactly 100.
    pc.machine.advance_to(pc::tick_time(100) + 1);
    EXPECT_EQ(pc.machine.player_kit().steps(), 100u);
    hw::call_player_kit(hw::kit_stop, 0, nullptr, 0, 0);
    EXPECT_EQ(hw::dos_get_vector(hw::vector_user_tick), before);
    EXPECT_FALSE(pc.machine.player_kit().playing());
}

TEST(PlayerKit, NoChipAnswersWhenThePcHasNone) {
    TestMachine pc(pc::MachineConfig{.fm_chip_present = false, .time_of_day = 0});
    EXPECT_EQ(intro::hw::call_player_kit(intro::hw::kit_detect, 0, nullptr, 0, 0), 0);
}

TEST(PlayerKit, TheSoundOfARunIsTheSameEveryTime) {
    const std::string dir = ::testing::TempDir();
    // Both captures share these options and differ only in the path, so the sound has no other
    // reason to differ.
    host::CaptureOptions options;
    options.stop_time = 8 * pc::pit_hz;
    options.wav_path = dir + "/first.wav";
    ASSERT_TRUE(host::run_capture(options, intro::program_main).ok());
    options.wav_path = dir + "/second.wav";
    ASSERT_TRUE(host::run_capture(options, intro::program_main).ok());
    std::ifstream a(dir + "/first.wav", std::ios::binary);
    std::ifstream b(dir + "/second.wav", std::ios::binary);
    const std::string first((std::istreambuf_iterator<char>(a)), {});
    const std::string second((std::istreambuf_iterator<char>(b)), {});
    // Eight seconds at 49,716 samples of two bytes make 795,456 bytes, less 4,096 of slack.
    // Without this, two empty files would pass as equal.
    EXPECT_GT(first.size(), 8u * 49716 * 2 - 4096);
    EXPECT_EQ(first, second);
}

}  // namespace
