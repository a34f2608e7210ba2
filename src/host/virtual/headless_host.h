// The host of headless runs: a virtual clock that jumps straight to the next thing the machine
// waits for, a scripted keyboard, and a sink for the pictures and the sound.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "pc/host.h"
#include "pc/keyboard.h"

namespace host {

struct ScriptedKey {
    pc::PitTime time;
    std::uint8_t scancode;
};

class HeadlessHost : public pc::Host {
  public:
    using PictureSink = std::function<void(const pc::Picture&)>;
    using SoundSink = std::function<void(std::span<const std::int16_t>)>;

    // `keys` in any order; the run stops (HostStop) when the machine would wait past `stop_time`.
    HeadlessHost(std::vector<ScriptedKey> keys, pc::PitTime stop_time);

    void on_picture(PictureSink sink) { picture_sink_ = std::move(sink); }
    // Before the machine is made: a machine made without a sound sink synthesises no sound.
    void on_sound(SoundSink sink) { sound_sink_ = std::move(sink); }
    bool reached_stop_time() const { return reached_stop_time_; }
    // For the next machine, powered on: the clock from zero and the keys from the first again.
    void power_on();

    std::optional<pc::PitTime> wait_until(pc::PitTime from, pc::PitTime deadline,
                                          pc::Keyboard& keyboard) override;
    void pump_input(pc::Keyboard& keyboard) override;
    void present(const pc::Picture& picture) override;
    void play(std::span<const std::int16_t> samples) override;
    bool takes_sound() const override { return static_cast<bool>(sound_sink_); }

  private:
    std::vector<ScriptedKey> keys_;  // sorted by time
    std::size_t next_key_ = 0;
    pc::PitTime stop_time_;
    pc::PitTime time_ = 0;
    bool reached_stop_time_ = false;
    PictureSink picture_sink_;
    SoundSink sound_sink_;
};

}  // namespace host
