// The real time that a live host's waits follow: the machine's time moves only in its waits, and
// this clock says how long each lasts.
#pragma once

#include <chrono>
#include <functional>

#include "pc/timing.h"

namespace host {

// A machine that falls behind (a late wake-up, a stall, a stopped process) catches up by waiting
// less, but never more than 100 ms of show: the rest of the gap is let go, so that minutes are
// not replayed as a burst of ticks.
class RealClock {
  public:
    static constexpr pc::PitTime max_lag = pc::milliseconds_to_counts(100);

    using Steady = std::chrono::steady_clock;
    // Where the clock reads the real time: the monotonic clock, or a test's own.
    using TimeSource = std::function<Steady::time_point()>;

    explicit RealClock(TimeSource source = Steady::now);
    // The real time as machine time: where the machine would stand had it kept pace.
    pc::PitTime now() const;
    // The machine waits for `deadline`: when the real time is more than max_lag past it, the
    // excess is let go. Every wait starts here.
    void keep_up_with(pc::PitTime deadline);
    // How long until the clock reads `time`, in whole milliseconds rounded down.
    long milliseconds_until(pc::PitTime time) const;
    // Input that ended a wait from `from` to `deadline` came at this machine time, after `from`.
    pc::PitTime arrival_time(pc::PitTime from, pc::PitTime deadline) const;
    // The machine's time stands still from pause() to resume(): the time between is let go.
    void pause();
    void resume();
    // From zero again, for a PC powered on anew.
    void restart();

  private:
    Steady::time_point real_time_of(pc::PitTime time) const;

    TimeSource source_;
    Steady::time_point start_;
    pc::PitTime let_go_ = 0;  // real time that the machine's time does not follow
    Steady::time_point paused_at_{};
    bool paused_ = false;
};

}  // namespace host
