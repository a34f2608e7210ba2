// The player kit on the emulated PC: it plays from its own handler on vector 1Ch, one step a
// tick, and gives the vector back when stopped.
#include <gtest/gtest.h>

#include "intro/assets/assets.h"
#include "intro/music/hsc_format.h"
#include "pc/player_kit.h"
#include "tools/test_machine.h"

namespace {

using testing_support::TestMachine;

TEST(PlayerKit, ModuleSizeFollowsFromTheOrderList) {
    EXPECT_EQ(intro::hsc::size_from_order_list(intro::MusicModule),
              std::size_t{intro::music_module_size});
}

TEST(PlayerKit, PlaysOneStepATickAndGivesTheVectorBack) {
    TestMachine pc;
    namespace hw = intro::hw;
    const auto before = hw::dos_get_vector(hw::vector_user_tick);
    ASSERT_NE(hw::call_player_kit(hw::kit_detect, 0, nullptr, 0, 0), 0);
    hw::call_player_kit(hw::kit_start, 0, intro::MusicModule, 0, 0);
    EXPECT_EQ(hw::dos_get_vector(hw::vector_user_tick), &pc::PlayerKit::tick_handler);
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

}  // namespace
