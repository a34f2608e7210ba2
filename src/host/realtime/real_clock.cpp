#include "host/realtime/real_clock.h"

#include <algorithm>
#include <utility>

namespace host {

namespace {

pc::PitTime counts_of(RealClock::Steady::duration duration) {
    return pc::nanoseconds_to_counts(
        std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count());
}
}  // namespace

RealClock::RealClock(TimeSource source) : source_(std::move(source)), start_(source_()) {}

void RealClock::restart() {
    start_ = source_();
    let_go_ = 0;
    paused_ = false;
}

pc::PitTime RealClock::now() const {
    const Steady::time_point real = paused_ ? paused_at_ : source_();
    return counts_of(real - start_) - let_go_;
}

void RealClock::keep_up_with(pc::PitTime deadline) {
    const pc::PitTime behind = now() - deadline;
    if (behind > max_lag) {
        let_go_ += behind - max_lag;
    }
}

RealClock::Steady::time_point RealClock::real_time_of(pc::PitTime time) const {
    return start_ + std::chrono::nanoseconds(pc::counts_to_nanoseconds(time + let_go_));
}

long RealClock::milliseconds_until(pc::PitTime time) const {
    const auto left = real_time_of(time) - source_();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
}

pc::PitTime RealClock::arrival_time(pc::PitTime from, pc::PitTime deadline) const {
    // The machine's work at `from` came before the input, even when the machine ran ahead of the
    // real time: at `from` itself the capture would hand the key to that work.
    return std::clamp(now(), std::min(from + 1, deadline), deadline);
}

void RealClock::pause() {
    if (!paused_) {
        paused_at_ = source_();
        paused_ = true;
    }
}

void RealClock::resume() {
    if (paused_) {
        paused_ = false;
        let_go_ += counts_of(source_() - paused_at_);
    }
}

}  // namespace host
