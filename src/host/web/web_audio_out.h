// The FM chip's sound to the page's audio worklet. The worklet plays by the audio device's clock
// and the machine makes sound by its own; the queue between them is kept at a short level by
// the rate matcher, so the sound follows the picture within a tenth of a second: only past the
// bounds is a cushion of silence added or a block let go.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/realtime/rate_matcher.h"

namespace host {

class WebAudioOut {
  public:
    static constexpr int target_latency_ms = 35;
    static constexpr int max_latency_ms = 60;

    void play(std::span<const std::int16_t> samples);

  private:
    void post(std::span<const std::int16_t> samples);

    RateMatcher rate_;
    std::vector<std::int16_t> batch_;  // gathered into pieces of about 5 ms
};

}  // namespace host
