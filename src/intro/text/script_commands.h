// The text script's command bytes: defined here once for the interpreter, the asset tool that
// writes the script and the tests. Every other byte is a character to type.
#pragma once

#include <cstdint>

namespace intro {

enum ScriptCommand : std::uint8_t {
    PAUSE = 0x00,
    LEFT = 0x01,
    RIGHT = 0x02,
    DOWN = 0x03,
    UP = 0x04,
    ERASE = 0x05,
    BACKSPACE = 0x08,
    NEWLINE = 0x0D,
    RESTART = 0x1B,
};

// Ticks that one PAUSE command waits.
inline constexpr std::uint16_t pause_length = 100;

}  // namespace intro
