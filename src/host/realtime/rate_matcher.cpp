#include "host/realtime/rate_matcher.h"

#include <algorithm>

#include "pc/timing.h"

namespace host {

namespace {
constexpr double level_seconds = 0.3;      // the average level's time constant
constexpr double proportional = 0.05;      // the ratio's step for a queue twice its target
constexpr double drift_per_second = 0.05;  // how fast the slow part learns, at that error
}  // namespace

const std::vector<std::int16_t>& RateMatcher::convert(std::span<const std::int16_t> in,
                                                      double queued, double target) {
    // The queue's level is ragged (the device takes blocks, the machine gives bursts): its
    // average over about a third of a second steers the ratio. Both the average and the slow
    // part follow the sound's time, not the number of pieces it came in, so that a device a
    // few percent off is followed within a few seconds, before the queue reaches its bound.
    const double seconds = static_cast<double>(in.size()) / pc::fm_sample_rate;
    // The average's weight for a step of t seconds: t / (t + T), as near to 1 - e^(-t/T) for
    // steps this short, without the exponential's table in the page.
    const double weight = seconds / (seconds + level_seconds);
    average_level_ =
        average_level_ < 0 ? queued : average_level_ + (queued - average_level_) * weight;
    const double error = (average_level_ - target) / target;
    drift_ =
        std::clamp(drift_ - error * drift_per_second * seconds, -max_correction, max_correction);
    ratio_ = std::clamp(1 + drift_ - error * proportional, 1 - max_correction, 1 + max_correction);

    // Linear interpolation between the last sample of the previous block and this block's.
    out_.clear();
    const double step = 1 / ratio_;
    const auto count = static_cast<double>(in.size());
    while (position_ < count) {
        const auto index = static_cast<std::size_t>(position_);
        const double fraction = position_ - static_cast<double>(index);
        const double before = index == 0 ? last_ : in[index - 1];
        const double after = in[index];
        out_.push_back(static_cast<std::int16_t>(before + (after - before) * fraction));
        position_ += step;
    }
    position_ -= count;
    if (!in.empty()) {
        last_ = in.back();
    }
    return out_;
}

}  // namespace host
