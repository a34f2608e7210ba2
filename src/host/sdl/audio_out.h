// The FM chip's sound to the audio device, whose clock is not the machine's. The queue between
// them is kept short by resampling a little, and bounded: past the bounds a cushion of silence
// is added or a piece let go, so the sound stays within a tenth of a second of the picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "host/sdl/rate_matcher.h"

namespace host {

class AudioOut {
  public:
    static constexpr int target_latency_ms = 40;
    static constexpr int max_latency_ms = 70;  // with the 25 ms device block, under 100

    // Without an audio device the intro runs silent; that is said once on standard error.
    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    void play(std::span<const std::int16_t> samples);
    bool open() const { return device_ != 0; }
    // Sound queued for the device and not yet played, in milliseconds.
    double queued_milliseconds() const;

  private:
    SDL_AudioDeviceID device_ = 0;
    RateMatcher rate_;
    std::uint32_t target_bytes_ = 0;
    std::uint32_t max_bytes_ = 0;
};

}  // namespace host
