// The window's icon: the 48 x 48 picture of the desktop entry, built into the program so that
// the window shows it wherever the program was started from.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

extern const unsigned char WindowIconPng[];
extern const std::size_t WindowIconPng_size;

namespace host {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The icon as an RGBA surface, or null if it cannot be decoded (the window then goes without).
SurfacePointer window_icon();

}  // namespace host
