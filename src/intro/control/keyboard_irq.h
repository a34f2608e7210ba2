// The keyboard interrupt (IRQ1) masked at the interrupt controller for the whole show, so the
// program reads keys from the controller's data port itself.
#pragma once

namespace intro {

void mask_keyboard_irq();
void unmask_keyboard_irq();

}  // namespace intro
