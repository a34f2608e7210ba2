// The hardware door on a real PC under DOS: BIOS and DOS through their software interrupts, the
// ports through in and out, the interrupt flag through cli and sti.
#include "door/hardware.h"

#include "dos/real_mode.h"

namespace {

// Every software interrupt may change the flags and any memory; the video BIOS calls keep BP
// themselves (some BIOSes lose it) and name the 32-bit registers they may change.
#define DOS_CLOBBERS "cc", "memory"

std::uint16_t data_segment() {
    std::uint16_t ds;
    __asm__ volatile("mov %%ds, %0" : "=r"(ds));
    return ds;
}

}  // namespace

intro::hw::InterruptHandler dos_thunk_targets[dos::thunk_slots] = {};

namespace dos {

std::uint16_t code_segment() {
    std::uint16_t cs;
    __asm__ volatile("mov %%cs, %0" : "=r"(cs));
    return cs;
}

FarAddress interrupt_entry(intro::hw::InterruptHandler handler) {
    const FarAddress address = far_address(handler);
    if (address.segment != 0 || handler == nullptr) {
        return address;
    }
    // The program has two handlers; the last slot would be taken over if it ever had more.
    int slot = 0;
    while (slot < thunk_slots - 1 && dos_thunk_targets[slot] != handler &&
           dos_thunk_targets[slot] != nullptr) {
        ++slot;
    }
    dos_thunk_targets[slot] = handler;
    const auto entries =
        static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(dos_thunk_entries));
    return {static_cast<std::uint16_t>(entries + slot * thunk_entry_bytes), code_segment()};
}

}  // namespace dos

namespace intro::hw {

void bios_set_video_mode(std::uint8_t mode) {
    std::uint32_t ax = mode;
    __asm__ volatile("push %%bp\n\tint $0x10\n\tpop %%bp"
                     : "+a"(ax)
                     :
                     : "ebx", "ecx", "edx", "esi", "edi", DOS_CLOBBERS);
}

std::uint16_t bios_read_display_combination() {
    std::uint32_t ax = 0x1A00;
    std::uint32_t bx = 0;
    __asm__ volatile("push %%bp\n\tint $0x10\n\tpop %%bp"
                     : "+a"(ax), "+b"(bx)
                     :
                     : "ecx", "edx", "esi", "edi", DOS_CLOBBERS);
    return static_cast<std::uint16_t>(ax);
}

void bios_set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line) {
    std::uint32_t ax = 0x0100;
    std::uint32_t cx = static_cast<std::uint32_t>(start_line << 8 | end_line);
    __asm__ volatile("push %%bp\n\tint $0x10\n\tpop %%bp"
                     : "+a"(ax), "+c"(cx)
                     :
                     : "ebx", "edx", "esi", "edi", DOS_CLOBBERS);
}

std::uint8_t in_port(std::uint16_t port) {
    std::uint8_t value;
    __asm__ volatile("inb %1, %0" : "=a"(value) : "Nd"(port) : "memory");
    return value;
}

void out_port(std::uint16_t port, std::uint8_t value) {
    __asm__ volatile("outb %0, %1" : : "a"(value), "Nd"(port) : "memory");
}

void disable_interrupts() {
    __asm__ volatile("cli" ::: "memory");
}

void enable_interrupts() {
    __asm__ volatile("sti" ::: "memory");
}

InterruptHandler dos_get_vector(std::uint8_t vector) {
    std::uint32_t ax = 0x3500u | vector;
    std::uint32_t bx = 0;
    std::uint16_t segment = 0;
    __asm__ volatile("pushw %%es\n\tint $0x21\n\tmov %%es, %2\n\tpopw %%es"
                     : "+a"(ax), "+b"(bx), "=r"(segment)
                     :
                     : DOS_CLOBBERS);
    return dos::handler_at({static_cast<std::uint16_t>(bx), segment});
}

void dos_set_vector(std::uint8_t vector, InterruptHandler handler) {
    const dos::FarAddress entry = dos::interrupt_entry(handler);
    std::uint32_t ax = 0x2500u | vector;
    std::uint32_t dx = entry.offset;
    const std::uint16_t segment = entry.segment;
    const std::uint16_t own = data_segment();
    // DS carries the entry's segment for the call only.
    __asm__ volatile("mov %2, %%ds\n\tint $0x21\n\tmov %3, %%ds"
                     : "+a"(ax), "+d"(dx)
                     : "r"(segment), "r"(own)
                     : DOS_CLOBBERS);
}

void call_as_interrupt(InterruptHandler handler) {
    const dos::FarAddress entry = dos::interrupt_entry(handler);
    if (entry.segment == 0 && entry.offset == 0) {
        return;
    }
    // The far address through a register: pushf moves the stack under an ESP-based operand.
    const dos::FarAddress* at = &entry;
    __asm__ volatile("pushfw\n\tcli\n\tlcallw *(%0)" : : "r"(at), "m"(entry) : DOS_CLOBBERS);
}

FarPointer allocate_memory(std::uint32_t bytes) {
    if (bytes > 0xFFFF0u) {
        return {0, 0};
    }
    std::uint32_t ax = 0x4800;
    std::uint32_t bx = (bytes + 15) >> 4;
    std::uint32_t failed = 0;
    __asm__ volatile("int $0x21\n\tsbb %2, %2" : "+a"(ax), "+b"(bx), "=r"(failed) : : DOS_CLOBBERS);
    if (failed != 0) {
        return {0, 0};
    }
    return {static_cast<std::uint16_t>(ax), 0};
}

std::uint8_t* memory_base() {
    // A pointer is an offset from DS; with 4 GiB limits it reaches any address, wrapping
    // below DS.
    const std::uint32_t ds_base = static_cast<std::uint32_t>(data_segment()) << 4;
    return reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(0u - ds_base));
}

namespace {
// DOS function 40h on standard output; false unless every byte went out.
bool write_stdout(const char* text, std::uint16_t count) {
    std::uint32_t ax = 0x4000;
    std::uint32_t bx = 1;
    std::uint32_t cx = count;
    std::uint32_t dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(text));
    std::uint32_t failed = 0;
    __asm__ volatile("int $0x21\n\tsbb %4, %4"
                     : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx), "=r"(failed)
                     :
                     : "esi", "edi", DOS_CLOBBERS);
    return failed == 0 && (ax & 0xFFFF) == count;
}
}  // namespace

bool write_line(const char* text) {
    // DOS text ends its lines with CR LF.
    constexpr char line_end[] = "\r\n";
    const char* run = text;
    for (const char* p = text;; ++p) {
        if (*p == '\n' || *p == '\0') {
            if (p != run && !write_stdout(run, static_cast<std::uint16_t>(p - run))) {
                return false;
            }
            if (!write_stdout(line_end, 2)) {
                return false;
            }
            if (*p == '\0') {
                return true;
            }
            run = p + 1;
        }
    }
}

void wait_milliseconds(std::uint16_t milliseconds) {
    // Whole ticks of the BIOS's count, halted between them: the BIOS's own wait (INT 15h, 86h)
    // is not to be trusted, since DOSBox's runs on into the extended memory copy that follows
    // it. One tick more than the time asked, since the first one comes at any moment.
    constexpr std::uint16_t bios_data_segment = 0x40;
    constexpr std::uint16_t bios_tick_count = 0x6C;
    const std::uint32_t ticks = (std::uint32_t{milliseconds} * 1193 + 65535) / 65536 + 1;
    std::uint8_t last = read_byte(bios_data_segment, bios_tick_count);
    for (std::uint32_t seen = 0; seen < ticks;) {
        __asm__ volatile("sti\n\thlt" ::: "memory");
        const std::uint8_t now = read_byte(bios_data_segment, bios_tick_count);
        seen += static_cast<std::uint8_t>(now - last);
        last = now;
    }
}

std::uint32_t time_of_day_seconds() {
    std::uint32_t ax = 0x2C00;
    std::uint32_t cx = 0;
    std::uint32_t dx = 0;
    __asm__ volatile("int $0x21" : "+a"(ax), "+c"(cx), "+d"(dx) : : DOS_CLOBBERS);
    const std::uint32_t hours = (cx >> 8) & 0xFF;
    const std::uint32_t minutes = cx & 0xFF;
    const std::uint32_t seconds = (dx >> 8) & 0xFF;
    return (hours * 60 + minutes) * 60 + seconds;
}

void exit_process(std::uint8_t status) {
    dos_restore_fault_vector();
    __asm__ volatile("int $0x21" : : "a"(0x4C00u | status) : DOS_CLOBBERS);
    __builtin_unreachable();
}

}  // namespace intro::hw
