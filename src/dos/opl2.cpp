#include "dos/opl2.h"

#include "door/hardware.h"
#include "kit/opl2_registers.h"

namespace dos {

namespace {

namespace hw = intro::hw;
using namespace kit::opl2;

// An ISA port read takes about 1 us whatever the processor, so reads of the status port time
// the chip's waits: 3.3 us after an index, 23 us after a data byte, 80 us for timer 1's tick.
constexpr int reads_after_index = 6;
constexpr int reads_after_data = 35;
constexpr int reads_for_timer = 200;

constexpr std::uint8_t timers_masked = 0x60;
constexpr std::uint8_t irq_reset = 0x80;
constexpr std::uint8_t timer_1_start = 0x21;
constexpr std::uint8_t status_flags = 0xE0;
constexpr std::uint8_t status_timer_1_expired = 0xC0;

std::uint8_t read_status(std::uint16_t port, int times) {
    std::uint8_t status = 0;
    for (int i = 0; i < times; ++i) {
        status = hw::in_port(port);
    }
    return status;
}

}  // namespace

void opl2_write(std::uint16_t port, std::uint8_t reg, std::uint8_t value) {
    hw::out_port(port, reg);
    read_status(port, reads_after_index);
    hw::out_port(static_cast<std::uint16_t>(port + 1), value);
    read_status(port, reads_after_data);
}

bool opl2_detect(std::uint16_t port) {
    opl2_write(port, timer_control, timers_masked);
    opl2_write(port, timer_control, irq_reset);
    const std::uint8_t before = hw::in_port(port);
    opl2_write(port, timer_1, 0xFF);
    opl2_write(port, timer_control, timer_1_start);
    const std::uint8_t after = read_status(port, reads_for_timer);
    opl2_write(port, timer_control, timers_masked);
    opl2_write(port, timer_control, irq_reset);
    return (before & status_flags) == 0 && (after & status_flags) == status_timer_1_expired;
}

void opl2_reset(std::uint16_t port) {
    for (int reg = 1; reg <= last_register; ++reg) {
        opl2_write(port, static_cast<std::uint8_t>(reg), 0);
    }
}

}  // namespace dos
