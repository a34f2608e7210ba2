// The program's second context: the handler on the timer tick (vector 1Ch), about 18.2 times a
// second. It runs with interrupts off from entry to return and is never nested.
#pragma once

#include <cstdint>

#include "door/hardware.h"

namespace intro {

extern std::uint16_t tick_phase;  // 0..255, one step a tick
// The handler that was on vector 1Ch when on_tick was installed: the music player's.
extern hw::InterruptHandler previous_tick_handler;

void on_tick();

}  // namespace intro
