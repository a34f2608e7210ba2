/*
 * Decodes the PNG built into the program with libpng's simplified API, straight into the pixels of
 * an SDL surface that the caller then owns.
 */
#include "host/sdl/window_icon.h"

#include <png.h>

namespace host {

SurfacePointer window_icon() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, WindowIconPng, WindowIconPng_size) == 0) {
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                          static_cast<int>(image.height), 32,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface ||
        png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        // Frees what the begin call allocated when no surface could be made and the finish call
        // never ran.
        png_image_free(&image);
        return nullptr;
    }
    return surface;
}

}  // namespace host
