#include "host/sdl/window.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pc/scanout.h"

namespace host {

Window::Window() {
    // The picture is scaled here already; the window's surface then needs no renderer behind
    // it (which under a software GL would cost more than the whole show).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // Without a display SDL falls back to drivers that draw nowhere; unless one was asked for,
    // that is no window at all.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: no display (DISPLAY is not set)");
    }
    window_ = SDL_CreateWindow("Varnsel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                               SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + reason);
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::show(const pc::Picture& picture) {
    picture_width_ = pc::picture_width(picture);
    picture_height_ = pc::picture_height(picture);
    pixels_.resize(static_cast<std::size_t>(picture_width_) * picture_height_);
    pc::render_xrgb(picture, pixels_);
    redraw();
}

void Window::redraw() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || pixels_.empty() || surface->format->BytesPerPixel != 4) {
        return;
    }
    const Layout layout = layout_picture(surface->w, surface->h, picture_width_, picture_height_);
    if (!scaler_.configured_for(picture_width_, picture_height_, layout)) {
        scaler_.configure(picture_width_, picture_height_, layout);
    }
    if (surface != cleared_surface_ || surface->w != cleared_width_) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the borders
        cleared_surface_ = surface;
        cleared_width_ = surface->w;
    }
    SDL_LockSurface(surface);
    const int pitch = surface->pitch / 4;
    auto* origin = static_cast<std::uint32_t*>(surface->pixels) + layout.y * pitch + layout.x;
    scaler_.scale(pixels_.data(), origin, pitch);
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
}

void Window::toggle_fullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
    cleared_surface_ = nullptr;
    redraw();
}

}  // namespace host
