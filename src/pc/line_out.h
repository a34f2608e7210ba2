// The sound card's output stage: the level at which the FM chip's sound leaves the PC. The
// default lifts the built-in music to about -16 LUFS over a whole pass as heard on two speakers
// (-19 for the mono signal measured alone), its peaks under -1 dBTP.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pc {

// In 128ths of the chip's own level.
inline constexpr int line_gain_unity = 128;
inline constexpr int line_gain_default = 185;  // +3.2 dB

// Rounded to the nearest, held at the 16-bit range.
inline constexpr std::int16_t line_out(std::int16_t chip_sample, int gain) {
    const int scaled = (chip_sample * gain + line_gain_unity / 2) >> 7;
    return static_cast<std::int16_t>(std::clamp(scaled, -32768, 32767));
}

}  // namespace pc
