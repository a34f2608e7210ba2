/*
 * Maps real time since construction to machine counts, and back again for sleeps and waits. A call
 * of now() advances by at most max_step; the excess goes into skipped_, which the conversions take
 * off or add back, so a long stall is dropped instead of caught up. last_ never falls, so now()
 * never runs backwards.
 */
#include "host/real_clock.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace host {

namespace {
constexpr std::int64_t nanoseconds_per_second = 1'000'000'000;
}

RealClock::RealClock(TimeSource source) : source_(std::move(source)), start_(source_()) {}

pc::PitTime RealClock::raw_counts() const {
    const std::int64_t ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(source_() - start_).count();
    // Split so that the product cannot overflow in a long run.
    return (ns / nanoseconds_per_second) * pc::pit_hz +
           (ns % nanoseconds_per_second) * pc::pit_hz / nanoseconds_per_second;
}

pc::PitTime RealClock::now() {
    pc::PitTime time = raw_counts() - skipped_;
    if (time - last_ > max_step) {
        // Were max_step 100, a jump from 1000 to 1500 would skip 400 and return 1100.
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
    // A stall during the sleep still counts from `time` on.
    last_ = std::max(last_, std::min(time, raw_counts() - skipped_));
}

long RealClock::milliseconds_until(pc::PitTime time) {
    const auto left = real_time_of(time) - source_();
    // Rounds toward zero: under a millisecond left gives 0, and a time well past gives a negative
    // number.
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
}

}  // namespace host
