/*
 * Detects the VGA, sets the mode and ramp colours, clears and copies whole frames, and waits for
 * the retrace.
 */
#include "intro/screen/screen.h"

#include "door/hardware.h"

namespace intro {

ScreenBuffer compose_buffer = 0;
ScreenBuffer backdrop_buffer = 0;

bool vga_present() {
    return (hw::bios_read_display_combination() & 0xFF) == hw::display_combination_supported;
}

void set_mode_13h() {
    hw::bios_set_video_mode(hw::mode_320x200x256);
}

void set_ramp_palette() {
    for (int k = 0; k < ramp_length; ++k) {
        const DacColour colour = ramp_colour(k);
        // Each colour takes three data writes in the order red, green, blue; k = 15 sets colour 31
        // to 60, 60, 42.
        hw::out_port(hw::port_dac_write_index, static_cast<std::uint8_t>(ramp_first_colour + k));
        hw::out_port(hw::port_dac_data, colour.red);
        hw::out_port(hw::port_dac_data, colour.green);
        hw::out_port(hw::port_dac_data, colour.blue);
    }
}

void clear_buffer(ScreenBuffer buffer) {
    hw::fill_bytes(buffer, 0, 0, screen_bytes);
}

void copy_buffer(ScreenBuffer from, ScreenBuffer to) {
    hw::copy_64000(from, to);
}

void wait_retrace() {
    // An interrupt handler running here could hide a short retrace from the first loop. A call
    // made mid-retrace waits only for its end.
    hw::disable_interrupts();
    while ((hw::in_port(hw::port_input_status) & hw::status_vertical_retrace) == 0) {
    }
    while ((hw::in_port(hw::port_input_status) & hw::status_vertical_retrace) != 0) {
    }
    hw::enable_interrupts();
}

}  // namespace intro
