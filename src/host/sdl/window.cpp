#include "host/sdl/window.h"

#include <stdexcept>
#include <string>

#include "host/sdl/scaling.h"
#include "pc/scanout.h"

namespace host {

namespace {
[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}
}  // namespace

Window::Window() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("cannot open a window");
    }
    window_ = SDL_CreateWindow("Varnsel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        fail("cannot open a window");
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) {
        fail("cannot draw in the window");
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
}

Window::~Window() {
    if (sharp_ != nullptr) {
        SDL_DestroyTexture(sharp_);
    }
    if (picture_ != nullptr) {
        SDL_DestroyTexture(picture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::make_textures(int picture_width, int picture_height) {
    int output_width = 0;
    int output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    const Layout layout =
        layout_picture(output_width, output_height, picture_width, picture_height);
    if (picture_width != picture_width_ || picture_height != picture_height_) {
        if (picture_ != nullptr) {
            SDL_DestroyTexture(picture_);
        }
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     picture_width, picture_height);
        SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
        picture_width_ = picture_width;
        picture_height_ = picture_height;
        pixels_.assign(static_cast<std::size_t>(picture_width) * picture_height, 0);
    }
    if (layout.sharp_width != sharp_width_ || layout.sharp_height != sharp_height_) {
        if (sharp_ != nullptr) {
            SDL_DestroyTexture(sharp_);
        }
        sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                   layout.sharp_width, layout.sharp_height);
        SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
        sharp_width_ = layout.sharp_width;
        sharp_height_ = layout.sharp_height;
    }
}

void Window::show(const pc::Picture& picture) {
    const int width = pc::picture_width(picture);
    const int height = pc::picture_height(picture);
    make_textures(width, height);
    pc::render_xrgb(picture, pixels_);
    SDL_UpdateTexture(picture_, nullptr, pixels_.data(), width * 4);
    redraw();
}

void Window::redraw() {
    if (picture_ == nullptr) {
        return;
    }
    make_textures(picture_width_, picture_height_);
    int output_width = 0;
    int output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    const Layout layout =
        layout_picture(output_width, output_height, picture_width_, picture_height_);
    SDL_SetRenderTarget(renderer_, sharp_);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect where{layout.x, layout.y, layout.width, layout.height};
    SDL_RenderCopy(renderer_, sharp_, nullptr, &where);
    SDL_RenderPresent(renderer_);
}

void Window::toggle_fullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
    redraw();
}

}  // namespace host
