// The FM chip's sound to the audio device. The machine makes samples by its own clock and the
// device plays them by its own; the queue between them is kept short and bounded, so the
// sound follows the picture within a tenth of a second however long the show runs: the
// sound is resampled a little to follow the device's clock, and only past the bounds is a
// cushion of silence added or a block let go.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "host/sdl/rate_matcher.h"

namespace host {

class AudioOut {
  public:
    static constexpr int target_latency_ms = 40;
    static constexpr int max_latency_ms = 70;  // with the 25 ms device block, under 100

    // Without an audio device the intro runs silent; that is said once on standard error.
    // `volume_percent` scales the sound (100: as the chip makes it); muted, no device is opened.
    explicit AudioOut(int volume_percent = 100, bool muted = false);
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    void play(std::span<const std::int16_t> samples);
    bool open() const { return device_ != 0; }
    // Sound queued for the device and not yet played, in milliseconds.
    double queued_milliseconds() const;
    // Paused, the device stops where it is and keeps what is queued for when it goes on.
    void set_paused(bool paused);

  private:
    // False with SDL's reason when there is no device to play on.
    bool open_device();

    SDL_AudioDeviceID device_ = 0;
    RateMatcher rate_;
    std::uint32_t target_bytes_ = 0;
    std::uint32_t max_bytes_ = 0;
    int volume_percent_;
    std::vector<std::int16_t> scaled_;
};

}  // namespace host
