#include "host/sdl/x_output.h"

namespace host {

std::unique_ptr<WindowOutput> with_x_output(SDL_Window*, std::unique_ptr<WindowOutput> surface) {
    return surface;  // no X server on Windows
}

}  // namespace host
