// Keeps the audio queue at its target while the device's clock and the machine's drift apart:
// the sound is resampled by a ratio a little above or below 1 that follows the queue's average
// level, so neither a growing delay nor a gap builds up.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace host {

// Fed the chip's sound at its own rate (pc::fm_sample_rate), whatever the sizes of the pieces.
class RateMatcher {
  public:
    static constexpr double max_correction = 0.05;

    // Given how full the queue is (in samples) and the level to keep, resamples `in`.
    const std::vector<std::int16_t>& convert(std::span<const std::int16_t> in, double queued,
                                             double target);
    double ratio() const { return ratio_; }

  private:
    double average_level_ = -1;
    double drift_ = 0;  // the slow part of the correction: the clocks' difference
    double ratio_ = 1;
    double position_ = 0;  // where the next output sample lies, in input samples past `last_`
    std::int16_t last_ = 0;
    std::vector<std::int16_t> out_;
};

}  // namespace host
