// The FM chip's sound to the page's audio worklet, which plays by the device's clock: the rate
// matcher keeps the queue short so the sound follows the picture within a tenth of a second, and
// only past its bounds is a cushion of silence added or a block let go.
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
