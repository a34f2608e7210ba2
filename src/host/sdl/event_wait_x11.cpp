#include "host/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace host {

namespace {

// SDL reads the window system at least this often: its rounds keep the screen saver off and turn
// a signal that came just before a sleep into the quit. (SDL's calls send their own requests at
// once; each read sends what is left.)
constexpr std::chrono::milliseconds read_at_least_every{100};

}  // namespace

EventWait::EventWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
    }
}

bool EventWait::next(SDL_Event& event, int milliseconds) {
    if (display_ == nullptr) {
        return SDL_WaitEventTimeout(&event, milliseconds) != 0;
    }
    const auto take = [&event]() {
        return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    };
    const auto read = [&]() {
        SDL_PumpEvents();
        last_read_ = std::chrono::steady_clock::now();
        return take();
    };
    // What came already: in SDL's queue, in Xlib's (read by a call since), or due a round.
    if (take()) {
        return true;
    }
    if (XEventsQueued(display_, QueuedAlready) > 0 ||
        std::chrono::steady_clock::now() - last_read_ >= read_at_least_every) {
        if (read()) {
            return true;
        }
    }
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    // Readable, or a signal (SDL turns SIGINT and SIGTERM into the quit as it reads).
    if (::poll(&connection, 1, milliseconds) != 0) {
        return read();
    }
    return false;
}

}  // namespace host
