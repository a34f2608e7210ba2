#include "pc/vga.h"

#include <algorithm>
#include <cstring>

#include "pc/default_palette.h"

namespace pc {

namespace {

constexpr std::uint32_t text_memory_bytes = 0x8000;  // B800h..BFFFh
constexpr std::uint8_t cursor_disabled = 0x20;

std::uint8_t& component(Rgb6& colour, int index) {
    return index == 0 ? colour.red : index == 1 ? colour.green : colour.blue;
}

}  // namespace

Vga::Vga(Memory& memory) : memory_(memory) {
    set_mode(0x03);
}

void Vga::set_mode(std::uint8_t mode) {
    mode_ = mode;
    crtc_.fill(0);
    dac_write_index_ = dac_read_index_ = 0;
    dac_write_component_ = dac_read_component_ = 0;
    latched_start_ = 0;
    if (mode == 0x13) {
        std::memset(memory_.at(0xA000, 0), 0, 0x10000);
        dac_ = mode_13h_default_dac();
        crtc_[0x09] = 0x41;  // two scan lines a pixel row
        crtc_[0x0A] = cursor_disabled;
    } else {
        // Text memory is cleared to blanks in light grey on black.
        std::uint8_t* text = memory_.at(0xB800, 0);
        for (std::uint32_t i = 0; i < text_memory_bytes; i += 2) {
            text[i] = 0x20;
            text[i + 1] = 0x07;
        }
        dac_ = text_mode_default_dac();
        crtc_[0x09] = 0x4F;  // 16 scan lines a character row
        crtc_[0x0A] = 0x0D;  // the underline cursor of a 16-line cell
        crtc_[0x0B] = 0x0E;
    }
}

void Vga::set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line) {
    crtc_[0x0A] = start_line;
    crtc_[0x0B] = end_line;
}

void Vga::write_port(std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case 0x3C7:
            dac_read_index_ = value;
            dac_read_component_ = 0;
            break;
        case 0x3C8:
            dac_write_index_ = value;
            dac_write_component_ = 0;
            break;
        case 0x3C9: {
            component(dac_[dac_write_index_], dac_write_component_) = value & 0x3F;
            if (++dac_write_component_ == 3) {
                dac_write_component_ = 0;
                ++dac_write_index_;  // wraps from 255 to 0
            }
            break;
        }
        case 0x3D4:
            crtc_index_ = value;
            break;
        case 0x3D5:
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
        case 0x3C8:
            return dac_write_index_;
        case 0x3C9: {
            const std::uint8_t value = component(dac_[dac_read_index_], dac_read_component_);
            if (++dac_read_component_ == 3) {
                dac_read_component_ = 0;
                ++dac_read_index_;
            }
            return value;
        }
        case 0x3D4:
            return crtc_index_;
        case 0x3D5:
            return crtc_index_ < crtc_.size() ? crtc_[crtc_index_] : 0xFF;
        default:
            return 0xFF;  // nothing answers
    }
}

void Vga::latch_start_address() {
    latched_start_ = static_cast<std::uint16_t>((crtc_[0x0C] << 8) | crtc_[0x0D]);
}

void Vga::take_picture(std::uint64_t refresh, Picture& picture) const {
    picture.refresh = refresh;
    if (mode_ == 0x13) {
        picture.kind = Picture::Kind::graphics;
        std::memcpy(picture.pixels.data(), memory_.at(0xA000, 0), picture.pixels.size());
        picture.dac = dac_;
        return;
    }
    picture.kind = Picture::Kind::text;
    // Text memory wraps within its 32 KiB as the display address counter runs on.
    const std::uint8_t* text = memory_.at(0xB800, 0);
    for (std::size_t i = 0; i < picture.cells.size(); ++i) {
        picture.cells[i] = text[(latched_start_ * 2u + i) % text_memory_bytes];
    }
    for (int c = 0; c < 16; ++c) {
        picture.text_colours[c] = dac_[text_attribute_palette[c]];
    }
    picture.preset_row_scan = crtc_[0x08] & 0x1F;
    // The cursor blinks every 8 refreshes, blinking characters every 16.
    const bool cursor_enabled = (crtc_[0x0A] & cursor_disabled) == 0;
    picture.cursor_shown = cursor_enabled && (refresh / 8) % 2 == 0;
    picture.cursor_cell = ((crtc_[0x0E] << 8) | crtc_[0x0F]) - latched_start_;
    picture.cursor_start_line = crtc_[0x0A] & 0x1F;
    picture.cursor_end_line = crtc_[0x0B] & 0x1F;
    picture.blinking_characters_on = (refresh / 16) % 2 == 0;
}

}  // namespace pc
