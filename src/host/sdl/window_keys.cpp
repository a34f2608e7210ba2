/*
 * Maps SDL scancodes, which name a key's position whatever the keyboard layout, to host actions;
 * other keys give none.
 */
#include "host/sdl/window_keys.h"

namespace host {

HostKey window_host_key(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_F11:
            return HostKey::toggle_fullscreen;
        case SDL_SCANCODE_PAUSE:
            return HostKey::toggle_pause;
        case SDL_SCANCODE_F12:
            return HostKey::screenshot;
        default:
            return HostKey::none;
    }
}

}  // namespace host
