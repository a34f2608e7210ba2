#include "intro/control/keyboard_irq.h"

#include "door/hardware.h"

namespace intro {

namespace {
// A read-modify-write of the mask register with interrupts off, so that no handler runs
// between the read and the write. Interrupts are on afterwards.
void change_pic_mask(std::uint8_t set_bits, std::uint8_t clear_bits) {
    hw::disable_interrupts();
    const std::uint8_t mask = hw::in_port(hw::port_pic_mask);
    hw::out_port(hw::port_pic_mask, static_cast<std::uint8_t>((mask | set_bits) & ~clear_bits));
    hw::enable_interrupts();
}
}  // namespace

void mask_keyboard_irq() {
    change_pic_mask(hw::pic_mask_keyboard, 0);
}
void unmask_keyboard_irq() {
    change_pic_mask(0, hw::pic_mask_keyboard);
}

}  // namespace intro
