// The hardware door talks to the machine bound last, and to the one before once that is gone;
// with none bound, or bindings ended out of order, the process ends with a message. A port that
// no device answers reads FFh, and a debug build names it once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "door/hardware.h"
#include "tools/test_machine.h"

namespace {

using testing_support::TestMachine;

TEST(MachineBinding, TheDoorTalksToTheLatestMachineThenToTheOneBefore) {
    TestMachine outer;
    EXPECT_EQ(intro::hw::memory_base(), outer.machine.memory_base());
    {
        TestMachine inner;
        EXPECT_EQ(intro::hw::memory_base(), inner.machine.memory_base());
    }
    EXPECT_EQ(intro::hw::memory_base(), outer.machine.memory_base());
}

TEST(MachineBindingDeathTest, TheDoorWithNoMachineEndsTheProcessWithAMessage) {
    EXPECT_DEATH(intro::hw::in_port(intro::hw::port_keyboard_data),
                 "the hardware door was used with no machine bound");
}

TEST(MachineBindingDeathTest, MachinesEndedOutOfOrderEndTheProcess) {
    EXPECT_DEATH(
        {
            auto first = std::make_unique<TestMachine>();
            TestMachine second;
            first.reset();
        },
        "unbound while a later one was still bound");
}

TEST(UnemulatedPort, ReadsAnEmptyBusAndADebugBuildNamesItOnce) {
    TestMachine pc;
    testing::internal::CaptureStderr();
    EXPECT_EQ(intro::hw::in_port(0x3C0), 0xFF);
    intro::hw::out_port(0x3C0, 0x20);
    intro::hw::out_port(0x388, 0x01);  // an AdLib's own port: the chip is the player kit's
    EXPECT_EQ(intro::hw::in_port(intro::hw::port_pic_mask), 0xB8) << "a device's port answers";
    const std::string said = testing::internal::GetCapturedStderr();
#ifdef NDEBUG
    EXPECT_EQ(said, "");
#else
    EXPECT_EQ(said,
              "emulated PC: no device at port 3C0h\n"
              "emulated PC: no device at port 388h\n");
#endif
}

}  // namespace
