// The AdLib's OPL2 chip at its ports: found by its timer test, written with the waits that a real
// OPL2 needs between its index and data ports.
#pragma once

#include <cstdint>

namespace dos {

inline constexpr std::uint16_t adlib_port = 0x388;

// True when the chip at the port answers the timer test.
bool opl2_detect(std::uint16_t port);
// Every register back to 0, as at power-on.
void opl2_reset(std::uint16_t port);
void opl2_write(std::uint16_t port, std::uint8_t reg, std::uint8_t value);

}  // namespace dos
