#include "host/sdl/window_manager.h"

namespace host {

bool window_manager_does_fullscreen(SDL_Window*) {
    return true;  // Windows' own desktop always does
}

}  // namespace host
