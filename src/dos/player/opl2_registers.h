// The OPL2's registers as the player and the driver write them: a group's base plus a channel
// (0..8) or an operator slot.
#pragma once

#include <cstdint>

namespace dos::opl2 {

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
inline constexpr std::uint8_t key_on = 0x20;        // in key_block_frequency
inline constexpr std::uint8_t silent_level = 0x3F;  // full attenuation

// A channel's two operators: the modulator, and three slots on the carrier.
constexpr std::uint8_t modulator_slot(int channel) {
    return static_cast<std::uint8_t>(channel / 3 * 8 + channel % 3);
}
constexpr std::uint8_t carrier_slot(int channel) {
    return static_cast<std::uint8_t>(modulator_slot(channel) + 3);
}

}  // namespace dos::opl2
