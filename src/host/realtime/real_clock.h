// Machine time from the host's monotonic clock. After a stall (a suspended laptop, a stopped
// process) the machine must not replay minutes of ticks and refreshes: the clock never moves
// more than a short step past its last reading, and lets the rest of the gap go by.
#pragma once

#include <chrono>
#include <functional>

#include "pc/timing.h"

namespace host {

class RealClock {
  public:
    static constexpr pc::PitTime max_step = pc::pit_hz / 10;  // 100 ms

    using Steady = std::chrono::steady_clock;
    // Where the clock reads the real time: the monotonic clock, or a test's own. sleep_until
    // always sleeps by the monotonic clock.
    using TimeSource = std::function<Steady::time_point()>;

    explicit RealClock(TimeSource source = Steady::now);
    pc::PitTime now();
    // Sleeps until the clock reads `time` (at once when it already does). Time slept through
    // is time the machine asked to pass, not a stall: a long wait made of many sleeps with no
    // reading between them (the BIOS's timed wait) does not make the clock skip.
    void sleep_until(pc::PitTime time);
    // For a host that sleeps by other means (the browser's timers): a sleep meant to last until
    // the clock reads `time` has ended. As with sleep_until, the time slept through is not a
    // stall; only what the sleep overran is.
    void woke_toward(pc::PitTime time);
    // For a wait too short to be worth a sleep (a wake-up costs more than the wait): the clock
    // reads `time` at once, ahead of the real time by that stretch, and the next sleep, which
    // ends by the real time, makes it up.
    void run_ahead_to(pc::PitTime time);
    // How long until the clock reads `time`, in whole milliseconds rounded down.
    long milliseconds_until(pc::PitTime time);
    // The machine's time stands still from pause() to resume(): the time between is let go,
    // as a stall's is, but all of it.
    void pause();
    void resume();
    // From zero again, for a PC powered on anew.
    void restart();

  private:
    pc::PitTime raw_counts() const;
    Steady::time_point real_time_of(pc::PitTime time) const;

    TimeSource source_;
    Steady::time_point start_;
    pc::PitTime skipped_ = 0;  // stall time let go by
    pc::PitTime last_ = 0;
    Steady::time_point paused_at_{};
    bool paused_ = false;
};

}  // namespace host
