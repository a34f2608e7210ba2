/*
 * Gives the window a 0x00RRGGBB surface to draw into whatever its own format. for_surface() picks
 * the target, the caller draws, and convert() then copies the drawn rectangles across if a canvas
 * was needed.
 */
#include "host/sdl/xrgb_canvas.h"

namespace host {

bool is_xrgb(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000 && format.Gmask == 0x0000FF00 &&
           format.Bmask == 0x000000FF;
}

std::optional<std::string> cannot_draw_in(SDL_Window* window) {
    if (SDL_GetWindowSurface(window) != nullptr) {
        return std::nullopt;
    }
    return std::string("cannot draw in the window: SDL cannot draw on a screen of this depth (") +
           SDL_GetError() + "); try --scaling gpu, or a screen of depth 16 or 24";
}

SDL_Surface* XrgbCanvas::for_surface(SDL_Surface* window_surface) {
    if (is_xrgb(*window_surface)) {
        // Without a canvas, convert() has nothing to do.
        canvas_.reset();
        return window_surface;
    }
    // The canvas is kept from draw to draw and made anew only when the window's size changes.
    if (!canvas_ || canvas_->w != window_surface->w || canvas_->h != window_surface->h) {
        canvas_.reset(SDL_CreateRGBSurfaceWithFormat(0, window_surface->w, window_surface->h, 32,
                                                     SDL_PIXELFORMAT_RGB888));
    }
    return canvas_.get();
}

void XrgbCanvas::convert(SDL_Surface* window_surface, std::span<const SDL_Rect> rects) {
    if (!canvas_) {
        return;
    }
    for (SDL_Rect rect : rects) {
        // SDL writes the clipped rectangle back into the target, so it gets a copy.
        SDL_Rect target = rect;
        SDL_BlitSurface(canvas_.get(), &rect, window_surface, &target);
    }
}

}  // namespace host
