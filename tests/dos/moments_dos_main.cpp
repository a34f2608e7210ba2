// MOMENTS.EXE: shows each fixed moment in turn and waits for the release of the space bar
// before the next, so that DOSBox's screenshot can be taken of each.
#include "dos/real_mode.h"
#include "intro/control/keyboard_irq.h"
#include "intro/screen/hardware.h"
#include "moments.h"

namespace {

namespace hw = intro::hw;
constexpr std::uint8_t space_released = 0xB9;

std::uint8_t next_scancode() {
    __asm__ volatile("hlt");  // until the next interrupt: the timer's at the latest
    return hw::in_port(hw::port_keyboard_data);
}

void wait_for_space() {
    while (next_scancode() == space_released) {
    }
    while (next_scancode() != space_released) {
    }
}

}  // namespace

extern "C" void dos_main() {
    moments::prepare();
    intro::mask_keyboard_irq();
    for (int n = 0; n < moments::moment_count; ++n) {
        moments::show(n);
        wait_for_space();
    }
    intro::unmask_keyboard_irq();
    hw::bios_set_video_mode(hw::mode_text_80x25);
    hw::exit_process(0);
}
