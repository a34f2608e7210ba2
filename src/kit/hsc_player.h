// The player kit's HSC-Tracker player: one step a timer tick, each step the OPL2 register writes
// that the module asks for. Freestanding, with all its state in one struct, so the same code
// plays on the emulated PC, in VARNSEL.EXE and under test beside AdPlug's player.
#pragma once

#include <cstdint>

#include "door/hsc_format.h"
#include "kit/opl2_registers.h"

namespace kit {

struct HscChannel {
    std::uint8_t instrument;
    std::uint16_t frequency;  // frequency number; slides may carry it past 10 bits
    std::uint8_t key_block;   // the B0h value last written: key-on, block, frequency bits 8..9
};

struct HscPlayer {
    const std::uint8_t* module;
    std::uint8_t pattern_count;
    opl2::Write write;
    void* write_context;
    HscChannel channels[intro::hsc::channel_count];
    std::uint8_t order;  // entry of the order list being played
    std::uint8_t row;
    std::uint8_t speed;  // ticks per row
    std::uint8_t ticks_to_row;
    std::uint8_t fade_in;      // 31..1 while the fade-in runs, else 0
    std::uint8_t rhythm_bits;  // register BDh as last written
    bool rhythm_mode;          // channels 6..8 play percussion
    bool leave_pattern;        // after this row, the next order entry
};

// Sets the chip up for the module (waveforms on, melodic mode, channel c with instrument c).
// The first step plays the first row.
void hsc_start(HscPlayer& player, const std::uint8_t* module, std::uint8_t pattern_count,
               opl2::Write write, void* write_context);
// One timer tick.
void hsc_step(HscPlayer& player);

}  // namespace kit
