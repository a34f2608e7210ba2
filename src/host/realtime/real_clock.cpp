#include "host/realtime/real_clock.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace host {

namespace {
constexpr std::int64_t nanoseconds_per_second = 1'000'000'000;

// Split so that the product cannot overflow in a long run.
pc::PitTime counts_of(RealClock::Steady::duration duration) {
    const std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
    return (ns / nanoseconds_per_second) * pc::pit_hz +
           (ns % nanoseconds_per_second) * pc::pit_hz / nanoseconds_per_second;
}
}  // namespace

RealClock::RealClock(TimeSource source) : source_(std::move(source)), start_(source_()) {}

void RealClock::restart() {
    start_ = source_();
    skipped_ = 0;
    last_ = 0;
    paused_ = false;
}

pc::PitTime RealClock::raw_counts() const {
    return counts_of(source_() - start_);
}

pc::PitTime RealClock::now() {
    pc::PitTime time = raw_counts() - skipped_;
    if (time - last_ > max_step) {
        skipped_ += time - last_ - max_step;
        time = last_ + max_step;
    }
    last_ = std::max(last_, time);
    return last_;
}

RealClock::Steady::time_point RealClock::real_time_of(pc::PitTime time) const {
    const pc::PitTime counts = time + skipped_;
    const std::int64_t ns = (counts / pc::pit_hz) * nanoseconds_per_second +
                            (counts % pc::pit_hz) * nanoseconds_per_second / pc::pit_hz;
    return start_ + std::chrono::nanoseconds(ns);
}

void RealClock::sleep_until(pc::PitTime time) {
    std::this_thread::sleep_until(real_time_of(time));
    woke_toward(time);
}

void RealClock::woke_toward(pc::PitTime time) {
    // A stall during the sleep still counts from `time` on.
    last_ = std::max(last_, std::min(time, raw_counts() - skipped_));
}

void RealClock::run_ahead_to(pc::PitTime time) {
    last_ = std::max(last_, time);
}

long RealClock::milliseconds_until(pc::PitTime time) {
    const auto left = real_time_of(time) - source_();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
}

void RealClock::pause() {
    if (!paused_) {
        now();
        paused_at_ = source_();
        paused_ = true;
    }
}

void RealClock::resume() {
    if (paused_) {
        paused_ = false;
        skipped_ += counts_of(source_() - paused_at_);
    }
}

}  // namespace host
