// Whether a window manager is there to make a window fullscreen. On an X server without one (a
// kiosk's bare X, a virtual one) a request for fullscreen reaches nobody, so the window fills the
// screen itself.
#pragma once

#include <SDL.h>

namespace host {

// False only on X when no window manager there says it does fullscreen.
bool window_manager_does_fullscreen(SDL_Window* window);

}  // namespace host
