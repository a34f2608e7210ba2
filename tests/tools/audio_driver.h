// The audio driver for a test's sound: picked when the audio subsystem starts; the hint
// overrides the environment, so the test does not depend on how it was started.
#pragma once

#include <SDL.h>

namespace test_support {

class AudioDriver {
  public:
    explicit AudioDriver(const char* name) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    }
    ~AudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;
};

}  // namespace test_support
