#include "host/sdl/sdl_host.h"

#include <stdexcept>
#include <string>

#include "host/sdl/scancodes.h"
#include "pc/keyboard.h"

namespace host {

SdlLibrary::SdlLibrary() {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
}

SdlLibrary::~SdlLibrary() {
    SDL_Quit();
}

bool SdlHost::wait_until(pc::PitTime deadline, pc::Keyboard& keyboard) {
    SDL_Event event;
    for (;;) {
        const long milliseconds = clock_.milliseconds_until(deadline);
        if (milliseconds < 2) {
            // SDL's wait counts whole milliseconds; a short wait (the retrace itself, the
            // stretch before an event) is slept exactly, and input waits for the next long one,
            // at most a refresh away.
            clock_.sleep_until(deadline);
            return false;
        }
        // Returns at once for events already queued, so a busy show never starves the input.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds - 1)) != 0 &&
            handle(event, keyboard)) {
            return true;
        }
    }
}

bool SdlHost::handle(const SDL_Event& event, pc::Keyboard& keyboard) {
    switch (event.type) {
        case SDL_QUIT:
            throw pc::HostStop{};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                window_.redraw();
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode key = event.key.keysym.scancode;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            // Alt+Enter and F11 belong to the window, not to the PC.
            if (key == SDL_SCANCODE_F11 || (alt && key == SDL_SCANCODE_RETURN)) {
                if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                    window_.toggle_fullscreen();
                }
                return false;
            }
            const std::uint8_t make = set1_make_code(key);
            if (make == 0) {
                return false;
            }
            keyboard.receive(event.type == SDL_KEYDOWN ? make
                                                       : static_cast<std::uint8_t>(make | 0x80));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace host
