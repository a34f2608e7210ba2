// On Windows SDL knows the frame of a window not yet shown, and places a window by its inside.
#include "host/sdl/window_frame.h"

namespace host {

Frame frame_before_showing(SDL_Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
        return {};
    }
    return {left, right, top, bottom};
}

void place_before_showing(SDL_Window* window, const Area& inside, const Frame&) {
    SDL_SetWindowSize(window, inside.width, inside.height);
    SDL_SetWindowPosition(window, inside.x, inside.y);
}

}  // namespace host
