// The wait for the next event or a time, as SDL_WaitEventTimeout, at the cost of a sleep. SDL's
// own wait reads the window system three times a wake-up; the machine wakes for every refresh,
// mostly to no event. On X it sleeps on the connection itself and lets SDL read only when
// something came (or at least every few refreshes, for what SDL does on its rounds).
#pragma once

#include <SDL.h>

#include <chrono>

struct _XDisplay;

namespace host {

class EventWait {
  public:
    explicit EventWait(SDL_Window* window);
    // The next event, waiting for it up to `milliseconds`; false when none came.
    bool next(SDL_Event& event, int milliseconds);

  private:
    _XDisplay* display_ = nullptr;  // SDL's connection, where the window is on X
    std::chrono::steady_clock::time_point last_read_{};
};

}  // namespace host
