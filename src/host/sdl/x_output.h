// On a local X server with MIT-SHM and RENDER, the X server widens the picture and repeats its
// rows, where its nearest sampling gives the scaler's pixels (ServerScaling): the program sends
// only the picture's changed pixels and the rows that mix two, and never waits for the server's
// answer. Other pictures and windows go to the surface output it is given.
#pragma once

#include <SDL.h>

#include <memory>

#include "host/sdl/window_output.h"

namespace host {

// The X output in front of `surface`, or `surface` itself where there is none.
std::unique_ptr<WindowOutput> with_x_output(SDL_Window* window,
                                            std::unique_ptr<WindowOutput> surface);

}  // namespace host
