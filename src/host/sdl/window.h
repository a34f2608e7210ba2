// The intro's window: shows each picture at 4:3 with sharp scaling, and goes fullscreen.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "pc/picture.h"

namespace host {

class Window {
  public:
    // Throws std::runtime_error with SDL's reason when no window can be opened.
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void show(const pc::Picture& picture);
    // Draws the last picture again, after the window changed size or was uncovered.
    void redraw();
    void toggle_fullscreen();

  private:
    void make_textures(int picture_width, int picture_height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;  // the picture at its own size
    SDL_Texture* sharp_ = nullptr;    // scaled up by whole numbers
    int picture_width_ = 0;
    int picture_height_ = 0;
    int sharp_width_ = 0;
    int sharp_height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace host
