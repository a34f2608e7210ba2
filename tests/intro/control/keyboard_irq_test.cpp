// Masking the keyboard interrupt changes bit 1 of the controller's mask and nothing else, and
// leaves interrupts enabled.
#include <gtest/gtest.h>

#include <cstdint>

#include "door/hardware.h"
#include "intro/control/keyboard_irq.h"
#include "tools/test_machine.h"

namespace {

using testing_support::TestMachine;

TEST(KeyboardIrq, MaskAndUnmaskChangeOnlyBit1AndEnableInterrupts) {
    struct Case {
        std::uint8_t before, masked, unmasked;
    };
    const Case cases[] = {
        {0xB8, 0xBA, 0xB8},  // as DOS leaves it
        {0xBA, 0xBA, 0xB8},  // masked before the program: unmasked at the end all the same
        {0x00, 0x02, 0x00}, {0xFF, 0xFF, 0xFD}, {0x02, 0x02, 0x00},
    };
    for (const Case& c : cases) {
        for (const bool interrupts_on : {true, false}) {
            TestMachine pc({.fm_chip_present = false, .time_of_day = 0, .pic_mask = c.before});
            if (!interrupts_on) {
                intro::hw::disable_interrupts();
            }
            intro::mask_keyboard_irq();
            EXPECT_EQ(pc.machine.interrupt_controller().mask(), c.masked)
                << "from " << int(c.before);
            EXPECT_TRUE(pc.machine.interrupts_enabled());
            intro::hw::disable_interrupts();
            intro::unmask_keyboard_irq();
            EXPECT_EQ(pc.machine.interrupt_controller().mask(), c.unmasked)
                << "from " << int(c.before);
            EXPECT_TRUE(pc.machine.interrupts_enabled());
        }
    }
}

}  // namespace
