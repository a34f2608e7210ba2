/*
 * Waits with SDL's own timed wait; the window is not needed.
 */
#include "host/sdl/event_wait.h"

namespace host {

EventWait::EventWait(SDL_Window*) {}

bool EventWait::next(SDL_Event& event, int milliseconds) {
    return SDL_WaitEventTimeout(&event, milliseconds) != 0;
}

}  // namespace host
