#include "host/sdl/window_keys.h"

namespace host {

HostKey window_host_key(const SDL_Keysym& key) {
    // Ctrl+Q by the letter the layout gives the key, as people find it.
    if (key.sym == SDLK_q && (key.mod & KMOD_CTRL) != 0) {
        return HostKey::quit;
    }
    switch (key.scancode) {
        case SDL_SCANCODE_F11:
            return HostKey::toggle_fullscreen;
        case SDL_SCANCODE_PAUSE:
            return HostKey::toggle_pause;
        case SDL_SCANCODE_F12:
            return HostKey::screenshot;
        case SDL_SCANCODE_F8:
            return HostKey::toggle_mute;
        case SDL_SCANCODE_F9:
            return HostKey::volume_down;
        case SDL_SCANCODE_F10:
            return HostKey::volume_up;
        default:
            return HostKey::none;
    }
}

}  // namespace host
