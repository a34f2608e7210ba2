/*
 * Scales the picture on the CPU into a canvas for the window's surface, then converts and shows
 * what was written. A new layout or surface forces a whole redraw; otherwise only the changed
 * spans are scaled and sent. The scaler and the last cleared surface are remembered between calls
 * to tell the two cases apart.
 */
#include "host/sdl/surface_output.h"

#include "host/realtime/scaling.h"

namespace host {

void SurfaceOutput::draw(const std::vector<std::uint32_t>& pixels, int width, int height,
                         const std::vector<Scaler::Span>& changed) {
    SDL_Surface* window_surface = SDL_GetWindowSurface(window_);
    SDL_Surface* surface = window_surface ? canvas_.for_surface(window_surface) : nullptr;
    if (surface == nullptr || pixels.empty()) {
        scaler_ = Scaler();  // it has not seen this picture: the next is drawn whole
        return;
    }
    const Layout layout = layout_picture(surface->w, surface->h);
    bool whole = false;
    if (!scaler_.configured_for(width, height, layout)) {
        scaler_.configure(width, height, layout);
        whole = true;
    }
    // After window_changed the remembered surface is null and cannot match, so the borders are
    // cleared again.
    if (surface != cleared_surface_ || surface->w != cleared_width_) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the borders
        cleared_surface_ = surface;
        cleared_width_ = surface->w;
        whole = true;
    }
    if (whole) {
        whole_.assign(changed.size(), Scaler::Span{0, width});
    }
    SDL_LockSurface(surface);
    // SDL gives the pitch in bytes; the pointer steps in pixels of four bytes.
    const int pitch = surface->pitch / 4;
    auto* origin = static_cast<std::uint32_t*>(surface->pixels) + layout.y * pitch + layout.x;
    const std::vector<Scaler::Rect> written =
        scaler_.scale_changed(pixels.data(), whole ? whole_ : changed, origin, pitch);
    SDL_UnlockSurface(surface);
    if (whole) {
        const SDL_Rect all{0, 0, surface->w, surface->h};
        canvas_.convert(window_surface, {&all, 1});
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (written.empty()) {
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(written.size());
    for (const Scaler::Rect& rect : written) {
        // The scaler counts from the picture's corner, SDL from the surface's: with layout.x 40,
        // columns 10 to 30 become x 50, width 20.
        rects.push_back({layout.x + rect.columns.begin, layout.y + rect.top,
                         rect.columns.end - rect.columns.begin, rect.bottom - rect.top});
    }
    canvas_.convert(window_surface, rects);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace host
