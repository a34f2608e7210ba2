// The HSC-Tracker module layout that the built-in music is written in: defined here once for the
// intro, the asset tool that writes it, the players that play it and the tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace intro::hsc {

// Instruments: 12 bytes each, one per OPL2 operator register (see instrument_byte below).
inline constexpr std::size_t instrument_count = 128;
inline constexpr std::size_t instrument_size = 12;
inline constexpr std::size_t instruments_offset = 0;
// The bytes of an instrument, in their order: each goes to one OPL2 register of the channel's
// carrier (its second operator) or modulator, but for the fine tune (high nibble).
enum InstrumentByte : std::uint8_t {
    carrier_character,
    modulator_character,
    carrier_level,
    modulator_level,
    carrier_attack_decay,
    modulator_attack_decay,
    carrier_sustain_release,
    modulator_sustain_release,
    feedback_and_connection,
    carrier_waveform,
    modulator_waveform,
    fine_tune,
};

// The order list: pattern numbers in playing order.
inline constexpr std::size_t order_list_offset = instrument_count * instrument_size;  // 1,536
inline constexpr std::size_t order_list_size = 51;
inline constexpr std::uint8_t order_end = 0xFF;   // the song starts over at entry 0
inline constexpr std::uint8_t order_jump = 0x80;  // 80h + n: go on at entry n

// Patterns: 64 rows x 9 channels x (note byte, effect byte).
inline constexpr std::size_t pattern_offset = order_list_offset + order_list_size;  // 1,587
inline constexpr int rows_per_pattern = 64;
inline constexpr int channel_count = 9;
inline constexpr std::size_t row_size = channel_count * 2;
inline constexpr std::size_t pattern_size = rows_per_pattern * row_size;  // 1,152

// The built-in module: 17 patterns.
inline constexpr int module_pattern_count = 17;
inline constexpr std::size_t module_size = pattern_offset + module_pattern_count * pattern_size;

// Note byte.
inline constexpr std::uint8_t note_none = 0x00;
inline constexpr std::uint8_t note_first = 0x01;  // C in octave 0
inline constexpr int note_count = 96;             // 01h..60h: octaves 0..7
inline constexpr std::uint8_t note_key_off = 0x7F;
inline constexpr std::uint8_t note_set_instrument =
    0x80;  // and above: the effect byte is the instrument

// Effect byte: the high nibble selects, the low nibble is the operand.
inline constexpr std::uint8_t effect_none = 0x00;
inline constexpr std::uint8_t effect_pattern_break = 0x01;
inline constexpr std::uint8_t effect_fade_in = 0x03;
inline constexpr std::uint8_t effect_rhythm_on = 0x05;
inline constexpr std::uint8_t effect_rhythm_off = 0x06;
inline constexpr std::uint8_t effect_slide_up = 0x10;
inline constexpr std::uint8_t effect_slide_down = 0x20;
inline constexpr std::uint8_t effect_feedback = 0x60;
inline constexpr std::uint8_t effect_carrier_volume = 0xA0;
inline constexpr std::uint8_t effect_modulator_volume = 0xB0;
inline constexpr std::uint8_t effect_instrument_volume = 0xC0;
inline constexpr std::uint8_t effect_position_jump = 0xD0;
inline constexpr std::uint8_t effect_speed = 0xF0;

// Frequency numbers of the semitones from C, before the instrument's fine tune.
inline constexpr std::uint16_t semitone_fnum[12] = {363, 385, 408, 432, 458, 485,
                                                    514, 544, 577, 611, 647, 686};

// One player step per timer tick; at the start, two ticks a row.
inline constexpr int start_ticks_per_row = 2;

// The offset of row r of pattern p, and of a channel within it.
constexpr std::size_t row_offset(int pattern, int row) {
    return pattern_offset + static_cast<std::size_t>(pattern) * pattern_size +
           static_cast<std::size_t>(row) * row_size;
}

// How many whole patterns a module of `size` bytes holds.
constexpr std::uint8_t patterns_in(std::size_t size) {
    return static_cast<std::uint8_t>((size - pattern_offset) / pattern_size);
}

// How many bytes a module spans that plays only patterns below the highest the order list names
// (a player given only an address must find the end itself).
constexpr std::size_t size_from_order_list(const std::uint8_t* module) {
    int highest = 0;
    for (std::size_t i = 0; i < order_list_size; ++i) {
        const std::uint8_t entry = module[order_list_offset + i];
        if (entry == order_end) {
            break;
        }
        if (entry < order_jump && entry > highest) {
            highest = entry;
        }
    }
    return pattern_offset + static_cast<std::size_t>(highest + 1) * pattern_size;
}

}  // namespace intro::hsc
