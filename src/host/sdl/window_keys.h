// The window's own keys, which the key router keeps from the PC: F11 toggles fullscreen, Pause
// stops the machine, F12 takes a screenshot, F8 mutes, F9 and F10 lower and raise the volume,
// Ctrl+Q ends the program.
#pragma once

#include <SDL.h>

#include "host/realtime/key_router.h"

namespace host {

HostKey window_host_key(const SDL_Keysym& key);

}  // namespace host
