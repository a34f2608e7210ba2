// How the window puts a picture on the screen: scaled by the program into the window's surface,
// or by SDL's renderer on a GPU. The way is chosen once, when the window is made.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/realtime/scaler.h"
#include "host/sdl/intro_options.h"
#include "system/result.h"

namespace host {

class WindowOutput {
  public:
    virtual ~WindowOutput() = default;
    // Shows `pixels` (width x height, one 0x00RRGGBB a pixel), of which only the columns in
    // `changed` (one span a row) differ from what the last draw was given.
    virtual void draw(const std::vector<std::uint32_t>& pixels, int width, int height,
                      const std::vector<Scaler::Span>& changed) = 0;
    // The window went into or out of fullscreen: the next draw covers all of it.
    virtual void window_changed() {}
};

// The renderer where `scaling` asks for it (automatic: where there is a GPU), else the
// program's own scaling; fails when the window cannot be drawn in either way.
sys::Result<std::unique_ptr<WindowOutput>> make_window_output(SDL_Window* window, Scaling scaling);

}  // namespace host
