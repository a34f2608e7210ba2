// The OPL2's registers as the kit's player, the DOS driver and the emulated chip name them: a
// group's base plus a channel (0..8) or an operator slot.
#pragma once

#include <cstdint>

namespace kit::opl2 {

enum Register : std::uint8_t {
    test_and_waveform = 0x01,
    timer_1 = 0x02,
    timer_control = 0x04,
    keyboard_split = 0x08,
    character = 0x20,
    level = 0x40,
    attack_decay = 0x60,
    sustain_release = 0x80,
    frequency_low = 0xA0,
    key_block_frequency = 0xB0,
    rhythm = 0xBD,
    feedback_connection = 0xC0,
    waveform = 0xE0,
    last_register = 0xF5,
};

inline constexpr int channel_count = 9;
inline constexpr std::uint8_t key_on = 0x20;             // in key_block_frequency
inline constexpr std::uint8_t silent_level = 0x3F;       // full attenuation, in level
inline constexpr std::uint8_t waveforms_enabled = 0x20;  // in test_and_waveform
inline constexpr std::uint8_t note_select = 0x80;        // in keyboard_split
inline constexpr std::uint8_t percussion_mode = 0x20;    // in rhythm: channels 6..8 are drums
inline constexpr std::uint8_t percussion_keys = 0x1F;    // in rhythm: one key bit per drum

// Writes one register; the context is the writer's own, handed on.
using Write = void (*)(void* context, std::uint8_t reg, std::uint8_t value);

// A channel's two operators: the modulator, and three slots on the carrier. Slots run from 0 to
// last_slot, with two unused numbers after each three channels.
inline constexpr int last_slot = 0x15;
constexpr std::uint8_t modulator_slot(int channel) {
    return static_cast<std::uint8_t>(channel / 3 * 8 + channel % 3);
}
constexpr std::uint8_t carrier_slot(int channel) {
    return static_cast<std::uint8_t>(modulator_slot(channel) + 3);
}

}  // namespace kit::opl2
