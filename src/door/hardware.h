// The one door between the intro and the machine (the emulated PC in src/pc/, or a real PC under
// DOS in src/dos/): video BIOS, ports, interrupt flag, timer-tick vector, DOS memory, a few C
// library services. Port numbers, BIOS functions and vector numbers are the PC's own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace intro::hw {

// --- Video BIOS (interrupt 10h) ---------------------------------------------------------------
inline constexpr std::uint8_t mode_text_80x25 = 0x03;
inline constexpr std::uint8_t mode_320x200x256 = 0x13;
// Function 00h: sets a video mode, clears its screen memory and loads the default palette.
void bios_set_video_mode(std::uint8_t mode);
// Function 1Ah, subfunction 00h: the display combination; AL is 1Ah when it is supported.
inline constexpr std::uint8_t display_combination_supported = 0x1A;
std::uint16_t bios_read_display_combination();
// Function 01h: the text cursor's start and end scan lines; start bit 5 hides the cursor.
void bios_set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line);

// --- Ports ------------------------------------------------------------------------------------
inline constexpr std::uint16_t port_keyboard_data = 0x60;
inline constexpr std::uint16_t port_pic_mask = 0x21;
inline constexpr std::uint16_t port_dac_read_index = 0x3C7;
inline constexpr std::uint16_t port_dac_write_index = 0x3C8;
inline constexpr std::uint16_t port_dac_data = 0x3C9;
inline constexpr std::uint16_t port_crtc_index = 0x3D4;
inline constexpr std::uint16_t port_crtc_data = 0x3D5;
inline constexpr std::uint16_t port_input_status = 0x3DA;

inline constexpr std::uint8_t status_display_disabled = 0x01;  // bit 0 of port 3DAh
inline constexpr std::uint8_t status_vertical_retrace = 0x08;  // bit 3 of port 3DAh
inline constexpr std::uint8_t crtc_preset_row_scan = 0x08;
inline constexpr std::uint8_t crtc_start_address_high = 0x0C;
inline constexpr std::uint8_t crtc_start_address_low = 0x0D;
inline constexpr std::uint8_t pic_mask_keyboard = 0x02;  // IRQ1
inline constexpr std::uint8_t scancode_esc_released = 0x81;

std::uint8_t in_port(std::uint16_t port);
void out_port(std::uint16_t port, std::uint8_t value);

// --- Interrupts -------------------------------------------------------------------------------
void disable_interrupts();  // cli
void enable_interrupts();   // sti

inline constexpr std::uint8_t vector_user_tick = 0x1C;
using InterruptHandler = void (*)();
// DOS functions 35h and 25h.
InterruptHandler dos_get_vector(std::uint8_t vector);
void dos_set_vector(std::uint8_t vector, InterruptHandler handler);
// Calls a handler the way an interrupt reaches it: flags saved, interrupts off, flags restored
// by its return from interrupt.
void call_as_interrupt(InterruptHandler handler);

// --- Memory -----------------------------------------------------------------------------------
struct FarPointer {
    std::uint16_t segment;
    std::uint16_t offset;
};
inline constexpr std::uint16_t segment_graphics = 0xA000;
inline constexpr std::uint16_t segment_text = 0xB800;

// The C library's allocator; {0, 0} means no memory.
FarPointer allocate_memory(std::uint32_t bytes);
inline bool is_null(FarPointer p) {
    return p.segment == 0 && p.offset == 0;
}

// Start of the PC's memory, where segment:offset is byte segment * 16 + offset. The buffer
// primitives below are plain pointer operations on it.
std::uint8_t* memory_base();

inline std::uint8_t* linear(std::uint16_t segment, std::uint16_t offset) {
    return memory_base() + (static_cast<std::uint32_t>(segment) << 4) + offset;
}
inline void store_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    *linear(segment, offset) = value;
}
inline std::uint8_t read_byte(std::uint16_t segment, std::uint16_t offset) {
    return *linear(segment, offset);
}
#if defined(VARNSEL_REAL_MODE)
// In real mode the door moves blocks with 32-bit string instructions, which the compiler would
// give 16-bit addresses.
void copy_from_program(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* source,
                       std::uint16_t count);
void fill_bytes(std::uint16_t segment, std::uint16_t offset, std::uint8_t value,
                std::uint16_t count);
void copy_64000(std::uint16_t from_segment, std::uint16_t to_segment);
// A string instruction costs about one instruction more than the bytes it moves: a block move
// pays from one byte on.
inline constexpr std::uint16_t block_move_pays_from = 1;
// Moves `count` bytes (or double words) from `from` to `to` and leaves both just past them:
// one string instruction, inline, as the hot loops need them.
inline void move_bytes(std::uint8_t*& to, const std::uint8_t*& from, std::uint16_t count) {
    std::uint32_t count32 = count;
    __asm__ volatile("addr32 rep movsb" : "+D"(to), "+S"(from), "+c"(count32) : : "memory");
}
inline void move_double_words(std::uint8_t*& to, const std::uint8_t*& from, std::uint16_t count) {
    std::uint32_t count32 = count;
    __asm__ volatile("addr32 rep movsl" : "+D"(to), "+S"(from), "+c"(count32) : : "memory");
}
#else
// A call of the library's block move costs as much as moving a few bytes one by one.
inline constexpr std::uint16_t block_move_pays_from = 8;
inline void move_bytes(std::uint8_t*& to, const std::uint8_t*& from, std::uint16_t count) {
    __builtin_memcpy(to, from, count);
    to += count;
    from += count;
}
inline void move_double_words(std::uint8_t*& to, const std::uint8_t*& from, std::uint16_t count) {
    move_bytes(to, from, static_cast<std::uint16_t>(count * 4));
}
// Copies `count` bytes of the program's own data to segment:offset.
inline void copy_from_program(std::uint16_t segment, std::uint16_t offset,
                              const std::uint8_t* source, std::uint16_t count) {
    __builtin_memcpy(linear(segment, offset), source, count);
}
inline void fill_bytes(std::uint16_t segment, std::uint16_t offset, std::uint8_t value,
                       std::uint16_t count) {
    __builtin_memset(linear(segment, offset), value, count);
}
// Copies 64,000 bytes from one segment to another (as 16,000 double words on a 386).
inline void copy_64000(std::uint16_t from_segment, std::uint16_t to_segment) {
    __builtin_memcpy(linear(to_segment, 0), linear(from_segment, 0), 64000);
}
#endif

// --- C library and DOS services ---------------------------------------------------------------
// puts(): the text and a line break to standard output; false when writing failed.
bool write_line(const char* text);
// delay(): waits the given number of milliseconds.
void wait_milliseconds(std::uint16_t milliseconds);
// time(): the time of day in seconds.
std::uint32_t time_of_day_seconds();
// exit(): ends the process with the status.
[[noreturn]] void exit_process(std::uint8_t status);

// --- The music player kit ------------------------------------------------------------------
inline constexpr std::uint8_t kit_start = 0;
inline constexpr std::uint8_t kit_stop = 2;
inline constexpr std::uint8_t kit_detect = 4;
// The kit's one entry point: the function number and its parameters (port 0: search the usual
// AdLib ports; the module's address; poll flag; chain flag). Detect gives non-zero when a chip
// answered.
std::uint16_t call_player_kit(std::uint8_t function, std::uint16_t port, const std::uint8_t* module,
                              std::uint8_t poll_flag, std::uint8_t chain_flag);

}  // namespace intro::hw
