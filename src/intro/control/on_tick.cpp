#include "intro/control/on_tick.h"

#include "intro/assets/trig_tables.h"
#include "intro/effects/spiral.h"
#include "intro/screen/colour_cycle.h"
#include "intro/text/script.h"

namespace intro {

std::uint16_t tick_phase = 0;
hw::InterruptHandler previous_tick_handler = nullptr;

void on_tick() {
    // The registers of the interrupted code need no saving here: the machine calls this as a
    // function between two of the program's own calls into the hardware.

    // The script stands still while the page is erased.
    if (script_state.erasing == 0) {
        if (script_state.pause_ticks != 0) {
            --script_state.pause_ticks;
        } else {
            step_script();
        }
    }

    const std::int16_t cosine = CosTable[tick_phase];
    const auto magnitude = static_cast<std::int16_t>(cosine < 0 ? -cosine : cosine);
    const auto count = static_cast<std::int16_t>(magnitude >> 3);
    ball_count = count >= 31 ? std::int16_t{31} : count;
    if (ball_count == 1) {
        randomise_spiral();
    }

    tick_phase = (tick_phase + 1) & 255;
    const CycleColour& colour = ColourCycle[tick_phase];
    hw::out_port(hw::port_dac_write_index, 1);
    hw::out_port(hw::port_dac_data, colour.red >> 2);
    hw::out_port(hw::port_dac_data, colour.green >> 2);
    hw::out_port(hw::port_dac_data, colour.blue >> 2);

    hw::call_as_interrupt(previous_tick_handler);
}

}  // namespace intro
