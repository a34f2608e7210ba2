// The picture scaled by the program into the window's own surface, so showing a frame costs
// about a copy whichever renderer the desktop has; only the rows' changed parts are sent.
#pragma once

#include <SDL.h>

#include "host/sdl/window_output.h"
#include "host/sdl/xrgb_canvas.h"

namespace host {

class SurfaceOutput : public WindowOutput {
  public:
    explicit SurfaceOutput(SDL_Window* window) : window_(window) {}

    void draw(const std::vector<std::uint32_t>& pixels, int width, int height,
              const std::vector<Scaler::Span>& changed) override;
    void window_changed() override { cleared_surface_ = nullptr; }

  private:
    SDL_Window* window_;
    XrgbCanvas canvas_;
    Scaler scaler_;
    std::vector<Scaler::Span> whole_;         // every row in full, when all is drawn again
    SDL_Surface* cleared_surface_ = nullptr;  // the surface whose borders were last cleared
    int cleared_width_ = 0;
};

}  // namespace host
