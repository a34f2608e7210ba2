// Shows pictures no more often than the display refreshes (the machine makes 70 a second, a
// common display shows 60), keeping to the display's own grid of refreshes, so that a 60 Hz
// display gets 60 a second, not every other one.
#pragma once

#include <chrono>

namespace host {

class PresentPacer {
  public:
    using Clock = std::chrono::steady_clock;

    // A display period of zero (a rate unknown, or faster than the pictures come) lets every
    // picture through.
    explicit PresentPacer(Clock::duration display_period = Clock::duration::zero())
        : period_(display_period) {}

    // True when a picture arriving at `now` should be shown; then counts it as shown.
    bool due(Clock::time_point now) {
        if (period_ == Clock::duration::zero()) {
            return true;
        }
        if (started_ && now < next_) {
            return false;
        }
        // After a gap (a stall, or pictures that stopped changing), start a new grid.
        next_ = started_ && now < next_ + period_ ? next_ + period_ : now + period_;
        started_ = true;
        return true;
    }

  private:
    Clock::duration period_;
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace host
