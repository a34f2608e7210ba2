#include "intro/effects/end_screen.h"

#include <cstdint>

#include "door/hardware.h"
#include "intro/assets/assets.h"
#include "intro/screen/screen.h"

namespace intro {

namespace {

// Start line with bit 5 set: the cursor is switched off.
constexpr std::uint8_t cursor_hidden_start = 0x20;
constexpr std::uint8_t cursor_hidden_end = 0x00;
constexpr std::uint16_t blank_wait_milliseconds = 1000;

constexpr int cell_scan_lines = 16;
constexpr int row_cells = 80;
// The scroll starts one whole screen (25 rows of 16 scan lines) below the end screen.
constexpr std::uint16_t scroll_first_line = 25 * cell_scan_lines;
constexpr std::uint16_t scroll_step_lines = 8;
// Bits 0..4 of CRTC 08h are the preset row scan; the others belong to the panning logic.
constexpr std::uint8_t preset_row_scan_mask = 0x1F;

void write_crtc(std::uint8_t index, std::uint8_t value) {
    hw::out_port(hw::port_crtc_index, index);
    hw::out_port(hw::port_crtc_data, value);
}

// Shows text memory from `line` scan lines below its top. The VGA latches the start address
// when a retrace begins but takes the row scan when the picture begins, so the address goes
// before the wait and the row scan after it: both then show together in the next picture.
void show_from_scan_line(std::uint16_t line) {
    const auto start = static_cast<std::uint16_t>((line / cell_scan_lines) * row_cells);
    write_crtc(hw::crtc_start_address_high, static_cast<std::uint8_t>(start >> 8));
    write_crtc(hw::crtc_start_address_low, static_cast<std::uint8_t>(start & 0xFF));
    wait_retrace();
    hw::out_port(hw::port_crtc_index, hw::crtc_preset_row_scan);
    const auto kept =
        static_cast<std::uint8_t>(hw::in_port(hw::port_crtc_data) & ~preset_row_scan_mask);
    write_crtc(hw::crtc_preset_row_scan,
               static_cast<std::uint8_t>(kept | (line % cell_scan_lines)));
}

}  // namespace

void show_end_screen() {
    // The scancode already waiting (normally the Esc release that ended the show) is not a
    // new key.
    const std::uint8_t old_scancode = hw::in_port(hw::port_keyboard_data);
    hw::bios_set_cursor_shape(cursor_hidden_start, cursor_hidden_end);
    hw::wait_milliseconds(blank_wait_milliseconds);

    hw::disable_interrupts();
    hw::copy_from_program(hw::segment_text, 0, EndScreen, end_screen_size);
    // From just below the end screen up to its top, last row first into view; the first
    // retrace wait turns interrupts back on.
    for (std::uint16_t line = scroll_first_line; line != 0;
         line = static_cast<std::uint16_t>(line - scroll_step_lines)) {
        show_from_scan_line(line);
    }
    show_from_scan_line(0);
    hw::enable_interrupts();

    // With the keyboard interrupt masked the port keeps the last scancode until another comes.
    while (hw::in_port(hw::port_keyboard_data) == old_scancode) {
    }
    hw::bios_set_video_mode(hw::mode_text_80x25);
}

}  // namespace intro
