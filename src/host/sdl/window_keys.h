// The window's own keys, which the key router keeps from the PC: F11 toggles fullscreen, Pause
// stops the machine, F12 takes a screenshot.
#pragma once

#include <SDL.h>

#include "host/realtime/key_router.h"

namespace host {

HostKey window_host_key(SDL_Scancode key);

}  // namespace host
