// The intro's window: shows each picture at 4:3 with sharp scaling, and goes fullscreen. A
// picture that looks like the one on show, or that comes sooner than the display can show it,
// is not drawn: the next one that differs is.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/sdl/intro_options.h"
#include "host/sdl/present_pacer.h"
#include "host/sdl/scaler.h"
#include "host/sdl/window_output.h"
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
    void show_paused(bool paused);
    // The picture on show; null before the first.
    const pc::Picture* shown() const { return showing_ ? &shown_ : nullptr; }

  private:
    // Draws the parts of the picture's rows in changed_ and shows them.
    void draw_changed_rows();
    // In mode 13h with the DAC as it was, only the pixels whose index changed change colour:
    // renders those into pixels_ and notes them in changed_. False when that is not so.
    bool update_graphics_rows(const pc::Picture& picture);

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
};

}  // namespace host
