// The VGA: modes 13h and 3, the DAC, the CRTC registers the program uses, and the picture of a
// refresh. Timing lives in the machine; the VGA is told when a retrace begins.
#pragma once

#include <array>
#include <cstdint>

#include "door/hardware.h"
#include "pc/memory.h"
#include "pc/picture.h"

namespace pc {

class Vga {
  public:
    explicit Vga(Memory& memory);

    // Video BIOS function 00h.
    void set_mode(std::uint8_t mode);
    // Video BIOS function 01h: cursor start and end lines (start bit 5 hides the cursor).
    void set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line);

    // The DAC's and the CRTC's ports; the input status is the machine's.
    static bool has_port(std::uint16_t port);
    void write_port(std::uint16_t port, std::uint8_t value);
    // Every port but the input status, which depends on the time and is the machine's.
    std::uint8_t read_port(std::uint16_t port);

    // The start address takes effect at the beginning of a vertical retrace.
    void latch_start_address();
    void take_picture(std::uint64_t refresh, Picture& picture) const;

    std::uint8_t mode() const { return mode_; }
    Rgb6 dac(int index) const { return dac_[index]; }
    std::uint8_t crtc(int index) const { return crtc_[index]; }
    std::uint16_t latched_start_address() const { return latched_start_; }

  private:
    Memory& memory_;
    std::uint8_t mode_ = intro::hw::mode_text_80x25;
    std::array<Rgb6, 256> dac_{};
    std::uint8_t dac_write_index_ = 0;
    std::uint8_t dac_read_index_ = 0;
    int dac_write_component_ = 0;
    int dac_read_component_ = 0;
    std::array<std::uint8_t, 0x19> crtc_{};
    std::uint8_t crtc_index_ = 0;
    std::uint16_t latched_start_ = 0;
};

}  // namespace pc
