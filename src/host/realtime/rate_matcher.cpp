#include "host/realtime/rate_matcher.h"

#include <algorithm>

namespace host {

const std::vector<std::int16_t>& RateMatcher::convert(std::span<const std::int16_t> in,
                                                      double queued, double target) {
    // The queue's level is ragged (the device takes blocks, the machine gives bursts); its
    // average over about a second steers the ratio.
    average_level_ =
        average_level_ < 0 ? queued : average_level_ + (queued - average_level_) * 0.005;
    const double error = (average_level_ - target) / target;
    drift_ = std::clamp(drift_ - error * 0.00002, -max_correction, max_correction);
    ratio_ = std::clamp(1 + drift_ - error * 0.005, 1 - max_correction, 1 + max_correction);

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
