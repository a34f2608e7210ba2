#include "host/sdl/window.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/realtime/changed_columns.h"
#include "host/sdl/quiet_standard_error.h"
#include "host/sdl/window_frame.h"
#include "host/sdl/window_icon.h"
#include "host/sdl/window_manager.h"
#include "host/sdl/window_size.h"
#include "pc/scanout.h"

namespace host {

namespace {

constexpr const char* title = VARNSEL_WINDOW_NAME;
constexpr std::chrono::seconds notice_time{3};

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

Window::Window(const IntroOptions& options) : loop_(options.loop) {
    // Where the program scales the picture itself, the window's surface needs no renderer
    // behind it (which under a software GL would cost more than the whole show).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    bool started = false;
    {
        const QuietStandardError quiet;  // the window systems' own lines as SDL tries them
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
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
    // First placed as if without a frame; once the window manager has said what frame it draws,
    // placed again with it, before anything is shown.
    Area placed = placed_in(usable, first_window_size(usable, options), options.place);
    // Hidden until it is known who makes it fullscreen, so that it never shows first as a window.
    window_ = SDL_CreateWindow(title, placed.x, placed.y, placed.width, placed.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + reason);
    }
    if (const Frame frame = frame_before_showing(window_); frame != Frame{}) {
        placed = placed_in(usable, first_window_size(usable, options, frame), options.place, frame);
        place_before_showing(window_, placed, frame);
    }
    if (const auto asked = asked_window_size(options);
        asked && (asked->width != placed.width || asked->height != placed.height)) {
        std::fprintf(stderr,
                     "varnsel-intro: a %dx%d window does not fit the screen: %dx%d instead\n",
                     asked->width, asked->height, placed.width, placed.height);
    }
    SDL_SetWindowMinimumSize(window_, std::min(window_unit.width, placed.width),
                             std::min(window_unit.height, placed.height));
    fills_screen_itself_ = !window_manager_does_fullscreen(window_);
    windowed_ = placed;
    if (options.fullscreen) {
        set_fullscreen(true);
    }
    sys::Result<std::unique_ptr<WindowOutput>> output =
        make_window_output(window_, options.scaling);
    if (!output) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(output.reason());
    }
    output_ = std::move(output.value());
    if (const SurfacePointer icon = window_icon()) {
        SDL_SetWindowIcon(window_, icon.get());
    }
    SDL_ShowWindow(window_);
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
    output_.reset();  // a renderer goes before its window
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::show(const pc::Picture& picture) {
    // In mode 13h with the DAC as it was, the rows' indices are compared once: that tells a
    // repeat as well as which parts to draw.
    const bool same_palette = same_graphics_palette(picture);
    if (same_palette ? !find_changed_graphics_rows(picture)
                     : showing_ && pc::looks_the_same(picture, shown_)) {
        return;
    }
    note_screen(picture);
    if (!pacer_.due(PresentPacer::Clock::now())) {
        return;
    }
    if (same_palette) {
        update_graphics_rows(picture);
        shown_ = picture;
        draw_changed_rows();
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
    // Only the part of each row that changed is scaled and sent: in the show about half of
    // the rows, and of those the middle, where the spiral turns.
    changed_.assign(static_cast<std::size_t>(height), {0, width});
    if (same_size && previous_pixels_.size() == pixels_.size()) {
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* now = &pixels_[static_cast<std::size_t>(y) * width];
            const std::uint32_t* before = &previous_pixels_[static_cast<std::size_t>(y) * width];
            changed_[y] = changed_columns(now, before, width);
        }
    }
    draw_changed_rows();
}

bool Window::same_graphics_palette(const pc::Picture& picture) const {
    return showing_ && picture.kind == pc::Picture::Kind::graphics && shown_.kind == picture.kind &&
           picture.dac == shown_.dac &&
           pixels_.size() == static_cast<std::size_t>(pc::graphics_width) * pc::graphics_height;
}

bool Window::find_changed_graphics_rows(const pc::Picture& picture) {
    changed_.resize(pc::graphics_height);
    bool any = false;
    for (int y = 0; y < pc::graphics_height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * pc::graphics_width;
        changed_[y] =
            changed_columns(&picture.pixels[row], &shown_.pixels[row], pc::graphics_width);
        any = any || !changed_[y].empty();
    }
    return any;
}

void Window::update_graphics_rows(const pc::Picture& picture) {
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = pc::xrgb(picture.dac[i]);
    }
    for (int y = 0; y < pc::graphics_height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * pc::graphics_width;
        for (int x = changed_[y].begin; x < changed_[y].end; ++x) {
            pixels_[row + x] = colours[picture.pixels[row + x]];
        }
    }
}

void Window::redraw() {
    changed_.assign(static_cast<std::size_t>(picture_height_), {0, picture_width_});
    draw_changed_rows();
}

void Window::draw_changed_rows() {
    output_->draw(pixels_, picture_width_, picture_height_, changed_);
}

Area Window::windowed_area() const {
    if (fullscreen()) {
        return windowed_;
    }
    Area area{};
    SDL_GetWindowPosition(window_, &area.x, &area.y);
    SDL_GetWindowSize(window_, &area.width, &area.height);
    return area;
}

WindowSize Window::picture_size() const {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    const Layout layout = layout_picture(width, height);
    return {layout.width, layout.height};
}

bool Window::fullscreen() const {
    return fills_screen_itself_
               ? filling_screen_
               : (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggle_fullscreen() {
    set_fullscreen(!fullscreen());
}

void Window::set_fullscreen(bool on) {
    if (on == fullscreen()) {
        return;
    }
    if (fills_screen_itself_) {
        fill_screen(on);
    } else {
        if (on) {
            windowed_ = windowed_area();
        }
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    SDL_ShowCursor(fullscreen() ? SDL_DISABLE : SDL_ENABLE);
    if (output_) {  // not yet while the window is made
        output_->window_changed();
        redraw();
    }
}

// Without a window manager the X server places and sizes a window as asked, and draws no frame.
void Window::fill_screen(bool on) {
    if (!on) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        filling_screen_ = false;
        return;
    }
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) {
        say_no_fullscreen(SDL_GetError());
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width != screen.w || height != screen.h) {
        fill_screen(false);
        say_no_fullscreen("the window could not be made the screen's size");
        return;
    }
    filling_screen_ = true;
}

void Window::say_no_fullscreen(const std::string& reason) {
    if (!said_no_fullscreen_) {
        std::fprintf(stderr, "varnsel-intro: fullscreen is not possible here: %s\n",
                     reason.c_str());
        said_no_fullscreen_ = true;
    }
}

void Window::show_paused(bool paused) {
    paused_ = paused;
    update_title();
}

void Window::show_notice(std::string text) {
    notice_ = std::move(text);
    notice_until_ = std::chrono::steady_clock::now() + notice_time;
    update_title();
}

std::optional<std::chrono::milliseconds> Window::notice_left() const {
    if (notice_.empty()) {
        return std::nullopt;
    }
    return std::max(std::chrono::milliseconds{0},
                    std::chrono::ceil<std::chrono::milliseconds>(notice_until_ -
                                                                 std::chrono::steady_clock::now()));
}

void Window::end_notice_if_due() {
    if (!notice_.empty() && std::chrono::steady_clock::now() >= notice_until_) {
        notice_.clear();
        update_title();
    }
}

void Window::power_on() {
    shown_graphics_ = false;
    end_screen_ = false;
    update_title();
}

// The end screen is the text screen after the show; the intro's own screen does not say that
// a key ends it, so the title does.
void Window::note_screen(const pc::Picture& picture) {
    const bool graphics = picture.kind == pc::Picture::Kind::graphics;
    shown_graphics_ = shown_graphics_ || graphics;
    const bool end_screen = shown_graphics_ && !graphics;
    if (end_screen != end_screen_) {
        end_screen_ = end_screen;
        update_title();
    }
}

void Window::update_title() {
    const std::string name = title;
    const char* const end_screen_title =
        loop_ ? " (any key: the show again)" : " (any key ends it)";
    const std::string suffix = !notice_.empty() ? " (" + notice_ + ")"
                               : paused_        ? " (paused)"
                               : end_screen_    ? end_screen_title
                                                : "";
    SDL_SetWindowTitle(window_, (name + suffix).c_str());
}

}  // namespace host
