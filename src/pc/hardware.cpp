// The hardware door of the intro, answered by the current machine.
#include "door/hardware.h"

#include "pc/machine.h"

namespace intro::hw {

namespace {
pc::Machine& machine() {
    return pc::Machine::current();
}
}  // namespace

void bios_set_video_mode(std::uint8_t mode) {
    machine().set_video_mode(mode);
}
std::uint16_t bios_read_display_combination() {
    return machine().read_display_combination();
}
void bios_set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line) {
    machine().set_cursor_shape(start_line, end_line);
}

std::uint8_t in_port(std::uint16_t port) {
    return machine().in_port(port);
}
void out_port(std::uint16_t port, std::uint8_t value) {
    machine().out_port(port, value);
}

void disable_interrupts() {
    machine().disable_interrupts();
}
void enable_interrupts() {
    machine().enable_interrupts();
}

InterruptHandler dos_get_vector(std::uint8_t vector) {
    return machine().vector(vector);
}
void dos_set_vector(std::uint8_t vector, InterruptHandler handler) {
    machine().set_vector(vector, handler);
}
void call_as_interrupt(InterruptHandler handler) {
    machine().call_as_interrupt(handler);
}

FarPointer allocate_memory(std::uint32_t bytes) {
    return machine().allocate_memory(bytes);
}
std::uint8_t* memory_base() {
    return machine().memory_base();
}

bool write_line(const char* text) {
    return machine().write_line(text);
}
void wait_milliseconds(std::uint16_t milliseconds) {
    machine().wait_milliseconds(milliseconds);
}
std::uint32_t time_of_day_seconds() {
    return machine().time_of_day_seconds();
}
void exit_process(std::uint8_t status) {
    machine().exit_process(status);
}

std::uint16_t call_player_kit(std::uint8_t function, std::uint16_t port, const std::uint8_t* module,
                              std::uint8_t poll_flag, std::uint8_t chain_flag) {
    // The kit searches its usual ports itself, plays from its own tick handler and chains to
    // nothing: the only way the program calls it.
    (void)port;
    (void)poll_flag;
    (void)chain_flag;
    return machine().call_player_kit(function, module);
}

}  // namespace intro::hw
