#include "host/sdl/window_manager.h"

#include <SDL_syswm.h>

#include "host/sdl/x_root_properties.h"

namespace host {

bool window_manager_does_fullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;  // elsewhere SDL's own way is the only one
    }
    return window_manager_supports(info.info.x11.display, "_NET_WM_STATE_FULLSCREEN");
}

}  // namespace host
