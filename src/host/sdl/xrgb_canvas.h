// What the window draws into: 32-bit 0x00RRGGBB pixels. Where the window's surface has another
// format (an X screen of depth 8, 16 or 30), the picture is drawn into a canvas of its own and
// converted into the surface, rectangle by rectangle, as it is shown.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace host {

class XrgbCanvas {
  public:
    // The surface to draw into for `window_surface`: the surface itself when it is 0x00RRGGBB
    // already, else the canvas, of the same size. Null when no canvas can be made.
    SDL_Surface* for_surface(SDL_Surface* window_surface);
    // Brings what was drawn in `rects` of the canvas onto the window's surface.
    void convert(SDL_Surface* window_surface, std::span<const SDL_Rect> rects);

  private:
    struct Free {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, Free> canvas_;
};

// Why the window cannot be drawn in by the program (SDL has no surface for some screen
// depths; a renderer may still draw there), if it cannot.
std::optional<std::string> cannot_draw_in(SDL_Window* window);

// Whether the surface's pixels are 0x00RRGGBB in 32 bits, as the window draws them.
bool is_xrgb(const SDL_Surface& surface);

}  // namespace host
