// The player kit on the emulated PC: it plays from its own handler on vector 1Ch, one step a
// tick, and gives the vector back when stopped.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>

#include "door/hsc_format.h"
#include "host/virtual/headless_host.h"
#include "intro/assets/assets.h"
#include "kit/opl2_registers.h"
#include "pc/machine.h"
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

// A module in rhythm mode leaves drums keyed in BDh: once stopped, the chip still falls quiet
// and comes to rest.
TEST(PlayerKit, StoppingReleasesTheDrumsToo) {
    host::HeadlessHost host({}, std::numeric_limits<pc::PitTime>::max() / 2);
    std::uint64_t heard = 0;
    host.on_sound([&heard](std::span<const std::int16_t> samples) { heard += samples.size(); });
    pc::Machine machine(host, {.time_of_day = 0});
    namespace hw = intro::hw;
    namespace opl2 = kit::opl2;
    hw::call_player_kit(hw::kit_start, 0, intro::MusicModule, 0, 0);
    machine.advance_to(pc::tick_time(40));
    machine.fm_chip()->write(machine.time(), opl2::rhythm,
                             opl2::percussion_mode | opl2::percussion_keys);
    hw::call_player_kit(hw::kit_stop, 0, nullptr, 0, 0);
    machine.advance_to(machine.time() + 3 * pc::pit_hz);
    EXPECT_GT(heard, 0u);
    EXPECT_TRUE(machine.fm_chip()->at_rest());
}

}  // namespace
