#include "intro/effects/end_screen.h"

#include <cstdint>

#include "intro/assets/assets.h"
#include "intro/screen/hardware.h"
#include "intro/screen/screen.h"

namespace intro {

namespace {

constexpr std::uint16_t scan_lines_per_row = 16;
constexpr std::uint16_t cells_per_row = 80;
constexpr std::uint16_t slide_step = 8;

void set_start_address(std::uint16_t cells) {
    hw::out_port(hw::port_crtc_index, hw::crtc_start_address_high);
    hw::out_port(hw::port_crtc_data, static_cast<std::uint8_t>(cells >> 8));
    hw::out_port(hw::port_crtc_index, hw::crtc_start_address_low);
    hw::out_port(hw::port_crtc_data, static_cast<std::uint8_t>(cells & 0xFF));
}

void set_preset_row_scan(std::uint8_t lines) {
    hw::out_port(hw::port_crtc_index, hw::crtc_preset_row_scan);
    const std::uint8_t old = hw::in_port(hw::port_crtc_data);
    hw::out_port(hw::port_crtc_data, static_cast<std::uint8_t>((old & 0xE0) | (lines & 0x1F)));
}

// The top of the display shows text memory from v scan lines below the end screen's top: the
// start address written before the retrace wait, the row scan after it.
void slide_step_to(std::uint16_t v) {
    set_start_address(static_cast<std::uint16_t>((v / scan_lines_per_row) * cells_per_row));
    wait_retrace();
    set_preset_row_scan(static_cast<std::uint8_t>(v % scan_lines_per_row));
}

}  // namespace

void show_end_screen() {
    const std::uint8_t k0 = hw::in_port(hw::port_keyboard_data);
    hw::bios_set_cursor_shape(0x20, 0x00);
    hw::wait_milliseconds(1000);  // on the blank screen that mode 3 has just given
    hw::disable_interrupts();
    hw::copy_from_program(hw::segment_text, 0, EndScreen, end_screen_size);
    for (std::uint16_t v = 400; v >= slide_step; v = static_cast<std::uint16_t>(v - slide_step)) {
        slide_step_to(v);
    }
    slide_step_to(0);
    hw::enable_interrupts();
    while (hw::in_port(hw::port_keyboard_data) == k0) {
    }
    hw::bios_set_video_mode(hw::mode_text_80x25);
}

}  // namespace intro
