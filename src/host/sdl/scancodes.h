// The PC keyboard's set-1 make codes for the host's keys.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace host {

// 0 for a key that the PC keyboard does not have. Keys with an E0h prefix on the PC give the
// byte after the prefix, which is what the data port holds last.
std::uint8_t set1_make_code(SDL_Scancode key);

}  // namespace host
