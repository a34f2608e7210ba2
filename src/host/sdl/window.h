// The intro's window: shows each picture at 4:3 with sharp scaling, and goes fullscreen. A
// picture that looks like the one on show, or that comes sooner than the display can show it,
// is not drawn: the next one that differs is.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/realtime/scaler.h"
#include "host/sdl/intro_options.h"
#include "host/sdl/present_pacer.h"
#include "host/sdl/window_output.h"
#include "host/sdl/window_size.h"
#include "pc/picture.h"

namespace host {

class Window {
  public:
    // Throws std::runtime_error with SDL's reason when no window can be opened.
    explicit Window(const IntroOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void show(const pc::Picture& picture);
    // Draws the last picture again, after the window changed size or was uncovered.
    void redraw();
    void toggle_fullscreen();
    void set_fullscreen(bool on);
    bool fullscreen() const;
    // Where the window is, or was before it went fullscreen.
    Area windowed_area() const;
    void show_paused(bool paused);
    // Says `text` in the title for a few seconds, as a player shows its volume.
    void show_notice(std::string text);
    // The time the notice still shows; empty when none does.
    std::optional<std::chrono::milliseconds> notice_left() const;
    void end_notice_if_due();
    // A PC powered on anew: its show is still to come.
    void power_on();
    // The size the picture has in the window: its largest 4:3 rectangle.
    WindowSize picture_size() const;
    // The picture on show; null before the first.
    const pc::Picture* shown() const { return showing_ ? &shown_ : nullptr; }
    SDL_Window* sdl_window() const { return window_; }

  private:
    // Fullscreen where no window manager does it: the window without its frame, the screen's
    // size, and back to where it was. Says once when the screen cannot be filled.
    void fill_screen(bool on);
    void say_no_fullscreen(const std::string& reason);
    void note_screen(const pc::Picture& picture);
    void update_title();
    // Draws the parts of the picture's rows in changed_ and shows them.
    void draw_changed_rows();
    // In mode 13h with the DAC as it was, only the pixels whose index changed change colour.
    bool same_graphics_palette(const pc::Picture& picture) const;
    // Notes in changed_ where each row's indices differ from the picture on show; false when
    // none does.
    bool find_changed_graphics_rows(const pc::Picture& picture);
    // Renders the pixels in changed_ into pixels_.
    void update_graphics_rows(const pc::Picture& picture);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowOutput> output_;  // the renderer or the program's own scaling
    PresentPacer pacer_;
    pc::Picture shown_;  // the picture on show, to tell a new one from a repeat
    bool showing_ = false;
    std::vector<std::uint32_t> pixels_;           // the last picture, one 0x00RRGGBB a pixel
    std::vector<std::uint32_t> previous_pixels_;  // the one before it
    std::vector<Scaler::Span> changed_;           // a row's columns that differ from before
    int picture_width_ = 0;
    int picture_height_ = 0;
    bool loop_;
    bool paused_ = false;
    bool shown_graphics_ = false;  // the show has begun since power-on
    bool end_screen_ = false;
    bool fills_screen_itself_ = false;
    bool filling_screen_ = false;
    bool said_no_fullscreen_ = false;
    Area windowed_{};  // where the window was before it filled the screen
    std::string notice_;
    std::chrono::steady_clock::time_point notice_until_{};
};

}  // namespace host
