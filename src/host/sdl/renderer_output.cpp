/*
 * Draws the picture in two steps on the renderer: the changed rows go into a texture of the
 * picture's own size, which is widened into a second texture and then fitted to the output. draw()
 * uploads and present() composes the whole frame afresh. Both textures are made when first needed
 * and replaced when their size changes. A separate probe tells beforehand whether the renderer
 * would run on a GPU.
 */
#include "host/sdl/renderer_output.h"

#include <algorithm>
#include <string_view>

#include "host/realtime/scaling.h"

namespace host {

namespace {

constexpr unsigned gl_renderer = 0x1F01;  // GL_RENDERER

// A GL renderer names its rasteriser; Mesa's software ones say so.
bool software_gl() {
    using GetString = const unsigned char* (*)(unsigned);
    // The name can be read only while a GL context is current; here that is the context of the
    // renderer just created by the probe.
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string != nullptr ? get_string(gl_renderer) : nullptr;
    // A name that cannot be read counts as software, so the doubt falls on the side of no GPU.
    if (name == nullptr) {
        return true;
    }
    const std::string_view text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string_view::npos ||
           text.find("softpipe") != std::string_view::npos ||
           text.find("swrast") != std::string_view::npos ||
           text.find("Software") != std::string_view::npos;
}

// SDL calls its OpenGL renderers accelerated even where Mesa rasterises on the CPU, so the flag
// alone is not enough for them; the prefix also covers the opengles names.
bool on_a_gpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0 ||
        std::string_view(info.name) == "software") {
        return false;
    }
    return !std::string_view(info.name).starts_with("opengl") || !software_gl();
}

}  // namespace

bool RendererOutput::hardware_available() {
    // A renderer needs a window, so a hidden one of a single pixel stands in for the test and goes
    // after its renderer.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (probe == nullptr) {
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED);
    const bool available = renderer != nullptr && on_a_gpu(renderer);
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(probe);
    return available;
}

std::unique_ptr<RendererOutput> RendererOutput::create(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<RendererOutput>(new RendererOutput(renderer));
}

RendererOutput::~RendererOutput() {
    // The textures belong to the renderer and must go before it.
    if (widened_ != nullptr) {
        SDL_DestroyTexture(widened_);
    }
    if (picture_ != nullptr) {
        SDL_DestroyTexture(picture_);
    }
    SDL_DestroyRenderer(renderer_);
}

void RendererOutput::draw(const std::vector<std::uint32_t>& pixels, int width, int height,
                          const std::vector<Scaler::Span>& changed) {
    const auto differs = [](const Scaler::Span& span) { return !span.empty(); };
    const auto first = std::find_if(changed.begin(), changed.end(), differs);
    // Searching backwards gives a reverse iterator, whose distance to rend() is one past the row's
    // index: with rows 10 and 12 of 200 changed, first_row is 10 and end_row 13, and row 11 is
    // sent along.
    const auto last = std::find_if(changed.rbegin(), changed.rend(), differs);
    if (first == changed.end() || pixels.empty()) {
        return;
    }
    int first_row = static_cast<int>(first - changed.begin());
    int end_row = static_cast<int>(changed.rend() - last);
    if (picture_ == nullptr || width != picture_width_ || height != picture_height_) {
        if (picture_ != nullptr) {
            SDL_DestroyTexture(picture_);
        }
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
        if (picture_ == nullptr) {
            return;
        }
        SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
        picture_width_ = width;
        picture_height_ = height;
        // A new texture holds nothing yet, so all rows are sent whatever the spans say.
        first_row = 0;
        end_row = height;
    }
    if (end_row > first_row) {
        const SDL_Rect rows{0, first_row, width, end_row - first_row};
        SDL_UpdateTexture(picture_, &rows,
                          pixels.data() + static_cast<std::size_t>(first_row) * width, width * 4);
    }
    present();
}

void RendererOutput::present() {
    if (picture_ == nullptr) {
        return;
    }
    int output_width = 0, output_height = 0;
    SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
    const Layout layout = layout_picture(output_width, output_height);
    // Widened by whole numbers to at least the rectangle's size, so the last step only shrinks
    // and blends no more than one output pixel at each edge of a source pixel.
    const int wide = picture_width_ * ((layout.width + picture_width_ - 1) / picture_width_);
    // For a 320 x 200 picture in a 1440 x 1080 rectangle, wide is 5 x 320 = 1600 and tall is 6 x
    // 200 = 1200.
    const int tall = picture_height_ * ((layout.height + picture_height_ - 1) / picture_height_);
    if (widened_ == nullptr || wide != widened_width_ || tall != widened_height_) {
        if (widened_ != nullptr) {
            SDL_DestroyTexture(widened_);
        }
        widened_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                     wide, tall);
        widened_width_ = wide;
        widened_height_ = tall;
        if (widened_ != nullptr) {
            SDL_SetTextureScaleMode(widened_, SDL_ScaleModeLinear);
        }
    }
    // If the second texture cannot be made or drawn into, the picture itself is stretched to the
    // rectangle, with less even pixels.
    SDL_Texture* last = picture_;
    if (widened_ != nullptr && SDL_SetRenderTarget(renderer_, widened_) == 0) {
        SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
        // Back to the window's own target, or the clear and the last copy would land in the
        // texture.
        SDL_SetRenderTarget(renderer_, nullptr);
        last = widened_;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The back buffer's content is not kept after a present, so the bars around the rectangle are
    // painted each time too.
    SDL_RenderClear(renderer_);
    const SDL_Rect target{layout.x, layout.y, layout.width, layout.height};
    SDL_RenderCopy(renderer_, last, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

}  // namespace host
