#include "host/sdl/window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/sdl/window_icon.h"
#include "host/sdl/window_size.h"
#include "pc/scanout.h"

namespace host {

namespace {

constexpr const char* title = "Varnsel";

// The usable area of the display the window opens on (the first); the whole display, or a
// common size, when the window system does not say.
Area usable_area() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 || SDL_GetDisplayBounds(0, &bounds) == 0) {
        return {bounds.x, bounds.y, bounds.w, bounds.h};
    }
    return {0, 0, 1024, 768};
}

}  // namespace

Window::Window(const IntroOptions& options) {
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
        throw std::runtime_error(
            "cannot open a window: no display could be reached (is DISPLAY set?)");
    }
    const Area usable = usable_area();
    const Area placed = centred(usable, first_window_size(usable, options));
    window_ = SDL_CreateWindow(
        title, placed.x, placed.y, placed.width, placed.height,
        SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window_ == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + reason);
    }
    if (const auto reason = cannot_draw_in(window_)) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(*reason);
    }
    SDL_SetWindowMinimumSize(window_, std::min(window_unit.width, placed.width),
                             std::min(window_unit.height, placed.height));
    if (options.fullscreen) {
        SDL_ShowCursor(SDL_DISABLE);
    }
    if (const SurfacePointer icon = window_icon()) {
        SDL_SetWindowIcon(window_, icon.get());
    }
    // A display that does not say its rate (a virtual one, say) is taken for the usual 60 Hz.
    SDL_DisplayMode mode{};
    const int display_hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                               ? mode.refresh_rate
                               : 60;
    if (display_hz < 70) {
        pacer_ = PresentPacer(std::chrono::duration_cast<PresentPacer::Clock::duration>(
            std::chrono::duration<double>(1.0 / display_hz)));
    }
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::show(const pc::Picture& picture) {
    if (showing_ && pc::looks_the_same(picture, shown_)) {
        return;
    }
    if (!pacer_.due(PresentPacer::Clock::now())) {
        return;
    }
    shown_ = picture;
    showing_ = true;
    const int width = pc::picture_width(picture);
    const int height = pc::picture_height(picture);
    const bool same_size = width == picture_width_ && height == picture_height_;
    picture_width_ = width;
    picture_height_ = height;
    pixels_.swap(previous_pixels_);
    pixels_.resize(static_cast<std::size_t>(width) * height);
    pc::render_xrgb(picture, pixels_);
    // Only the rows that changed are scaled and sent: in the show about half of them.
    changed_.assign(static_cast<std::size_t>(height), 1);
    if (same_size && previous_pixels_.size() == pixels_.size()) {
        const std::size_t row_bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
        for (int y = 0; y < height; ++y) {
            const std::size_t start = static_cast<std::size_t>(y) * width;
            changed_[y] = std::memcmp(&pixels_[start], &previous_pixels_[start], row_bytes) != 0;
        }
    }
    draw_changed_rows();
}

void Window::redraw() {
    changed_.assign(static_cast<std::size_t>(picture_height_), 1);
    draw_changed_rows();
}

void Window::draw_changed_rows() {
    SDL_Surface* window_surface = SDL_GetWindowSurface(window_);
    SDL_Surface* surface = window_surface ? canvas_.for_surface(window_surface) : nullptr;
    if (surface == nullptr || pixels_.empty()) {
        return;
    }
    const Layout layout = layout_picture(surface->w, surface->h);
    bool whole = false;
    if (!scaler_.configured_for(picture_width_, picture_height_, layout)) {
        scaler_.configure(picture_width_, picture_height_, layout);
        std::fill(changed_.begin(), changed_.end(), 1);
        whole = true;
    }
    if (surface != cleared_surface_ || surface->w != cleared_width_) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the borders
        cleared_surface_ = surface;
        cleared_width_ = surface->w;
        std::fill(changed_.begin(), changed_.end(), 1);
        whole = true;
    }
    SDL_LockSurface(surface);
    const int pitch = surface->pitch / 4;
    auto* origin = static_cast<std::uint32_t*>(surface->pixels) + layout.y * pitch + layout.x;
    const std::vector<Scaler::RowSpan> spans =
        scaler_.scale_changed(pixels_.data(), changed_, origin, pitch);
    SDL_UnlockSurface(surface);
    if (whole) {
        const SDL_Rect all{0, 0, surface->w, surface->h};
        canvas_.convert(window_surface, {&all, 1});
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (spans.empty()) {
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(spans.size());
    for (const Scaler::RowSpan& span : spans) {
        rects.push_back({layout.x, layout.y + span.begin, layout.width, span.end - span.begin});
    }
    canvas_.convert(window_surface, rects);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void Window::toggle_fullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
    cleared_surface_ = nullptr;
    redraw();
}

void Window::show_paused(bool paused) {
    SDL_SetWindowTitle(window_, paused ? "Varnsel (paused)" : title);
}

}  // namespace host
