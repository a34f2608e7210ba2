/*
 * Keeps the state of a VGA and copies from it what a refresh shows. Mode sets and port writes
 * change the DAC and the CRTC registers, and take_picture turns these and video memory into a
 * Picture. A new start address reaches the text picture only after latch_start_address has copied
 * it; the DAC, the cursor and the preset row scan count as they stand when the picture is taken.
 * The graphics picture uses video memory and the DAC alone.
 */
#include "pc/vga.h"

#include <algorithm>
#include <cstring>

#include "pc/default_palette.h"

namespace pc {

namespace {

namespace hw = intro::hw;

constexpr std::uint32_t text_memory_bytes = 0x8000;  // B800h..BFFFh
constexpr std::uint8_t cursor_disabled = 0x20;       // bit 5 of the cursor start register
constexpr std::uint8_t blank_light_grey = 0x07;

// The CRTC registers that the BIOS sets and the picture reads, beside the door's own.
constexpr std::uint8_t crtc_max_scan_line = 0x09;
constexpr std::uint8_t crtc_cursor_start = 0x0A;
constexpr std::uint8_t crtc_cursor_end = 0x0B;
constexpr std::uint8_t crtc_cursor_location_high = 0x0E;
constexpr std::uint8_t crtc_cursor_location_low = 0x0F;
constexpr std::uint8_t crtc_line_mask = 0x1F;

// Gives a reference, so that reads and writes of the data port share it. An index other than 0 and
// 1 means blue; the callers keep theirs within 0..2.
std::uint8_t& component(Rgb6& colour, int index) {
    return index == 0 ? colour.red : index == 1 ? colour.green : colour.blue;
}

}  // namespace

// The memory is held by reference and must outlive the Vga. Its text area is cleared here already,
// through set_mode.
Vga::Vga(Memory& memory) : memory_(memory) {
    set_mode(hw::mode_text_80x25);
}

// A mode other than 13h is set up as text, though mode_ keeps the number as given. The CRTC index
// is left as it was.
void Vga::set_mode(std::uint8_t mode) {
    mode_ = mode;
    // Zeroing comes first: it puts the start address, the preset row scan and the cursor location
    // at 0 in both branches, which then set only what differs.
    crtc_.fill(0);
    dac_write_index_ = dac_read_index_ = 0;
    dac_write_component_ = dac_read_component_ = 0;
    latched_start_ = 0;
    if (mode == hw::mode_320x200x256) {
        std::memset(memory_.at(hw::segment_graphics, 0), 0, 0x10000);
        dac_ = mode_13h_default_dac();
        crtc_[crtc_max_scan_line] = 0x41;  // two scan lines a pixel row
        crtc_[crtc_cursor_start] = cursor_disabled;
    } else {
        // Text memory is cleared to blanks in light grey on black.
        std::uint8_t* text = memory_.at(hw::segment_text, 0);
        for (std::uint32_t i = 0; i < text_memory_bytes; i += 2) {
            text[i] = ' ';
            text[i + 1] = blank_light_grey;
        }
        dac_ = text_mode_default_dac();
        crtc_[crtc_max_scan_line] = 0x4F;  // 16 scan lines a character row
        crtc_[crtc_cursor_start] = 0x0D;   // the underline cursor of a 16-line cell
        crtc_[crtc_cursor_end] = 0x0E;
    }
}

// Stores whole bytes, as writes through the CRTC ports would, so bit 5 survives for take_picture
// to test.
void Vga::set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line) {
    crtc_[crtc_cursor_start] = start_line;
    crtc_[crtc_cursor_end] = end_line;
}

bool Vga::has_port(std::uint16_t port) {
    switch (port) {
        case hw::port_dac_read_index:
        case hw::port_dac_write_index:
        case hw::port_dac_data:
        case hw::port_crtc_index:
        case hw::port_crtc_data:
            return true;
        default:
            return false;
    }
}

void Vga::write_port(std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case hw::port_dac_read_index:
            dac_read_index_ = value;
            dac_read_component_ = 0;
            break;
        case hw::port_dac_write_index:
            dac_write_index_ = value;
            dac_write_component_ = 0;
            break;
        case hw::port_dac_data: {
            // The DAC holds six bits a component: a written 0xFF is kept as 63.
            component(dac_[dac_write_index_], dac_write_component_) = value & 0x3F;
            // The index moves on after blue, so a run of colours needs it written once: index 5
            // and then six values fill entries 5 and 6.
            if (++dac_write_component_ == 3) {
                dac_write_component_ = 0;
                ++dac_write_index_;  // wraps from 255 to 0
            }
            break;
        }
        case hw::port_crtc_index:
            crtc_index_ = value;
            break;
        case hw::port_crtc_data:
            // The registers are 0x00..0x18. A higher index is accepted, but data written to it is
            // dropped and reads give 0xFF.
            if (crtc_index_ < crtc_.size()) {
                crtc_[crtc_index_] = value;
            }
            break;
        default:
            break;
    }
}

std::uint8_t Vga::read_port(std::uint16_t port) {
    switch (port) {
        case hw::port_dac_write_index:
            return dac_write_index_;
        case hw::port_dac_data: {
            // Reads step an index and a component of their own, so reading a colour leaves a
            // half-written one where it was.
            const std::uint8_t value = component(dac_[dac_read_index_], dac_read_component_);
            if (++dac_read_component_ == 3) {
                dac_read_component_ = 0;
                ++dac_read_index_;
            }
            return value;
        }
        case hw::port_crtc_index:
            return crtc_index_;
        case hw::port_crtc_data:
            return crtc_index_ < crtc_.size() ? crtc_[crtc_index_] : 0xFF;
        default:
            return 0xFF;  // nothing answers
    }
}

void Vga::latch_start_address() {
    // High 0x01 and low 0x40 give 0x0140, cell 320: the picture then begins four rows of 80
    // further down.
    latched_start_ = static_cast<std::uint16_t>((crtc_[hw::crtc_start_address_high] << 8) |
                                                crtc_[hw::crtc_start_address_low]);
}

void Vga::take_picture(std::uint64_t refresh, Picture& picture) const {
    picture.refresh = refresh;
    if (mode_ == hw::mode_320x200x256) {
        picture.kind = Picture::Kind::graphics;
        std::memcpy(picture.pixels.data(), memory_.at(hw::segment_graphics, 0),
                    picture.pixels.size());
        picture.dac = dac_;
        // The text fields of the caller's picture keep whatever they held before.
        return;
    }
    picture.kind = Picture::Kind::text;
    // Text memory wraps within its 32 KiB as the display address counter runs on.
    const std::uint8_t* text = memory_.at(hw::segment_text, 0);
    for (std::size_t i = 0; i < picture.cells.size(); ++i) {
        // The start address counts cells of two bytes, hence the doubling. From start 0x3FFF, byte
        // 0 comes from 0x7FFE and byte 2 from offset 0 again.
        picture.cells[i] = text[(latched_start_ * 2u + i) % text_memory_bytes];
    }
    for (int c = 0; c < 16; ++c) {
        picture.text_colours[c] = dac_[text_attribute_palette[c]];
    }
    picture.preset_row_scan = crtc_[hw::crtc_preset_row_scan] & crtc_line_mask;
    // The cursor blinks every 8 refreshes, blinking characters every 16.
    const bool cursor_enabled = (crtc_[crtc_cursor_start] & cursor_disabled) == 0;
    // Refreshes 0 to 7 show the cursor, 8 to 15 hide it.
    picture.cursor_shown = cursor_enabled && (refresh / 8) % 2 == 0;
    // Counted from the first cell shown: location 2000 with start 160 gives 1840. A cursor before
    // the start comes out negative.
    picture.cursor_cell =
        ((crtc_[crtc_cursor_location_high] << 8) | crtc_[crtc_cursor_location_low]) -
        latched_start_;
    picture.cursor_start_line = crtc_[crtc_cursor_start] & crtc_line_mask;
    picture.cursor_end_line = crtc_[crtc_cursor_end] & crtc_line_mask;
    picture.blinking_characters_on = (refresh / 16) % 2 == 0;
}

}  // namespace pc
