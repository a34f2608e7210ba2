// The window manager's frame, learned before the window is first shown, so that the whole window,
// not only its inside, is fitted to the screen and comes back where it was left.
#pragma once

#include <SDL.h>

#include "host/sdl/window_size.h"

namespace host {

// The frame the window manager will draw around the hidden `window`; none where it cannot say.
Frame frame_before_showing(SDL_Window* window);

// Moves and sizes the hidden `window` so that, once shown in its `frame`, its inside is `inside`.
void place_before_showing(SDL_Window* window, const Area& inside, const Frame& frame);

}  // namespace host
