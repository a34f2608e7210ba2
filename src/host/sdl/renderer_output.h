// The window's picture scaled by SDL's renderer, for machines with a GPU: widened by whole numbers
// with sharp pixels into a texture at least the size of the 4:3 rectangle, then smoothly down.
// Without a GPU (software GL or renderer) the window's own scaling costs less.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "host/sdl/window_output.h"

namespace host {

class RendererOutput : public WindowOutput {
  public:
    // Null when the window gets no renderer that can draw into a texture.
    static std::unique_ptr<RendererOutput> create(SDL_Window* window);
    // Whether a renderer on this display would run on a GPU: not a software rasteriser.
    static bool hardware_available();
    ~RendererOutput() override;
    RendererOutput(const RendererOutput&) = delete;
    RendererOutput& operator=(const RendererOutput&) = delete;

    // Sends the rows from the first changed to the last changed, and shows the picture.
    void draw(const std::vector<std::uint32_t>& pixels, int width, int height,
              const std::vector<Scaler::Span>& changed) override;

  private:
    explicit RendererOutput(SDL_Renderer* renderer) : renderer_(renderer) {}
    // Shows the last picture again.
    void present();

    SDL_Renderer* renderer_;
    SDL_Texture* picture_ = nullptr;  // the picture's own size, sharp
    SDL_Texture* widened_ = nullptr;  // the picture widened by whole numbers, smooth
    int picture_width_ = 0, picture_height_ = 0;
    int widened_width_ = 0, widened_height_ = 0;
};

}  // namespace host
