// MOMENTS.EXE: shows each fixed moment in turn and waits for the release of the space bar
// before the next, so that DOSBox's screenshot can be taken of each; first it goes once through
// the handler that keeps the segments flat.
#include "door/hardware.h"
#include "dos/real_mode.h"
#include "intro/control/keyboard_irq.h"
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
    // As if a limit fault came (DOSBox checks no limits): the handler makes the segments flat
    // again and returns, and every moment must still be the emulated PC's.
    constexpr std::uint8_t vector_fault = 0x0D;
    if (dos::far_address(hw::dos_get_vector(vector_fault)).segment != dos::code_segment()) {
        hw::exit_process(3);  // the handler is not in place
    }
    __asm__ volatile("int $0x0D" ::: "memory");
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
