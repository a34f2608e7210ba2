// On Windows SDL places and sizes a window by its inside, the frame around it drawn outside.
#include "host/sdl/window_frame.h"

namespace host {

Frame frame_before_showing(SDL_Window*) {
    return {};
}

void place_before_showing(SDL_Window* window, const Area& inside, const Frame&) {
    SDL_SetWindowSize(window, inside.width, inside.height);
    SDL_SetWindowPosition(window, inside.x, inside.y);
}

}  // namespace host
