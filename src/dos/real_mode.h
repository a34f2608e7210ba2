// What the DOS door's parts share: the segments that start-up found, and how the hardware
// door's handler values carry both the program's own handlers and other programs' vectors.
#pragma once

#include <cstdint>

#include "door/hardware.h"

extern "C" {
// In the code segment, where the interrupt thunks find it.
extern std::uint16_t dos_data_segment;
// Four entries of dos_thunk_entry_bytes each, one a handler slot, and the handlers they call.
extern const std::uint8_t dos_thunk_entries[];
extern intro::hw::InterruptHandler dos_thunk_targets[];
[[noreturn]] void dos_main();
// Puts back the vector of the fault handler that keeps the segments flat.
void dos_restore_fault_vector();
}

namespace dos {

inline constexpr int thunk_slots = 4;
inline constexpr std::uint16_t thunk_entry_bytes = 4;

// A handler value names either a function of the program (its offset in the code segment,
// below 10000h) or any far address segment:offset, carried as segment * 10000h + offset.
struct FarAddress {
    std::uint16_t offset;
    std::uint16_t segment;
};

inline FarAddress far_address(intro::hw::InterruptHandler handler) {
    const auto value = reinterpret_cast<std::uintptr_t>(handler);
    return {static_cast<std::uint16_t>(value & 0xFFFF), static_cast<std::uint16_t>(value >> 16)};
}
inline intro::hw::InterruptHandler handler_at(FarAddress address) {
    return reinterpret_cast<intro::hw::InterruptHandler>(
        (static_cast<std::uintptr_t>(address.segment) << 16) | address.offset);
}

std::uint16_t code_segment();
// The interrupt entry for one of the program's own functions (a thunk slot is taken for it the
// first time), or the address itself when it is already far.
FarAddress interrupt_entry(intro::hw::InterruptHandler handler);

}  // namespace dos
