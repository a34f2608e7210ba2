/*
 * Runs the machine's clock without sleeping: each wait jumps to the next scripted key or to the
 * deadline, whichever comes first, and a wait beyond the stop time ends the run by throwing
 * HostStop. One index walks the sorted keys, shared by waiting and pumping, so a key is delivered
 * once per run.
 */
#include "host/virtual/headless_host.h"

#include <algorithm>

namespace host {

HeadlessHost::HeadlessHost(std::vector<ScriptedKey> keys, pc::PitTime stop_time)
    : keys_(std::move(keys)), stop_time_(stop_time) {
    // Stable, so keys with equal times keep the order they were given in.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const ScriptedKey& a, const ScriptedKey& b) { return a.time < b.time; });
}

void HeadlessHost::power_on() {
    time_ = 0;
    next_key_ = 0;
    reached_stop_time_ = false;
}

std::optional<pc::PitTime> HeadlessHost::wait_until(pc::PitTime from, pc::PitTime deadline,
                                                    pc::Keyboard& keyboard) {
    if (next_key_ < keys_.size() && keys_[next_key_].time <= deadline) {
        // A key that is overdue arrives at `from`, so the clock does not step back.
        time_ = std::max(from, keys_[next_key_].time);
        keyboard.receive(keys_[next_key_++].scancode);
        return time_;
    }
    if (deadline > stop_time_) {
        time_ = std::max(from, stop_time_);
        reached_stop_time_ = true;
        throw pc::HostStop{};
    }
    time_ = deadline;
    return std::nullopt;
}

void HeadlessHost::pump_input(pc::Keyboard& keyboard) {
    while (next_key_ < keys_.size() && keys_[next_key_].time <= time_) {
        keyboard.receive(keys_[next_key_++].scancode);
    }
}

void HeadlessHost::present(const pc::Picture& picture) {
    if (picture_sink_) {
        picture_sink_(picture);
    }
}

void HeadlessHost::play(std::span<const std::int16_t> samples) {
    if (sound_sink_) {
        sound_sink_(samples);
    }
}

}  // namespace host
