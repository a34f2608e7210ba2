// A live host's waits wake late, now a little, now by a stall: the machine's time still moves
// only from wait to wait, so its pictures and its sound are the virtual clock's for the keys'
// times, refresh for refresh and sample for sample.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/realtime/real_clock.h"
#include "host/virtual/headless_host.h"
#include "intro/control/program.h"
#include "pc/digest.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

namespace {

using namespace std::chrono_literals;
using Steady = host::RealClock::Steady;

struct ShowRecord {
    std::vector<std::uint64_t> pictures;  // a digest a refresh, in order
    std::vector<std::int16_t> sound;
    std::vector<host::ScriptedKey> keys;  // as the PC took them
};

// Sleeps by a real time that the test moves on, waking late as a loaded machine does.
class LateHost : public pc::Host {
  public:
    struct RealKey {
        std::chrono::nanoseconds at;
        std::uint8_t scancode;
    };

    LateHost(std::vector<RealKey> keys, pc::PitTime stop_time, ShowRecord& run)
        : keys_(std::move(keys)), stop_time_(stop_time), run_(run) {}

    // Like the window program: the work before each wait takes real time, a wait with under
    // 2 ms left is not slept (so the machine runs up to that far ahead of the real time), and
    // input already queued ends a wait at once.
    void run_ahead_as_the_window_does() { runs_ahead_ = true; }
    void without_sound() { takes_sound_ = false; }
    bool takes_sound() const override { return takes_sound_; }

    std::optional<pc::PitTime> wait_until(pc::PitTime from, pc::PitTime deadline,
                                          pc::Keyboard& keyboard) override {
        if (deadline > stop_time_) {
            throw pc::HostStop{};
        }
        if (runs_ahead_) {
            return wait_running_ahead(from, deadline, keyboard);
        }
        clock_.keep_up_with(deadline);
        const bool sleeps = clock_.now() < deadline;
        while (clock_.now() < deadline) {
            real_ += 100us;
            if (auto arrived = key_due(from, deadline, keyboard)) {
                return arrived;
            }
        }
        if (sleeps) {
            real_ += std::uniform_int_distribution<int>(0, 3)(random_) == 0
                         ? std::chrono::microseconds(random_() % 40'000)
                         : 0us;
            if (random_() % 400 == 0) {
                real_ += 2s;  // a stall
            }
        }
        return key_due(from, deadline, keyboard);
    }
    void present(const pc::Picture& picture) override {
        run_.pictures.push_back(pc::picture_digest(picture, pixels_));
    }
    void play(std::span<const std::int16_t> samples) override {
        run_.sound.insert(run_.sound.end(), samples.begin(), samples.end());
    }

  private:
    std::optional<pc::PitTime> wait_running_ahead(pc::PitTime from, pc::PitTime deadline,
                                                  pc::Keyboard& keyboard) {
        real_ += 150us;  // the work since the last wait
        clock_.keep_up_with(deadline);
        const long milliseconds = clock_.milliseconds_until(deadline);
        if (milliseconds >= 0 && milliseconds < 2) {
            return std::nullopt;
        }
        if (auto arrived = key_due(from, deadline, keyboard)) {
            return arrived;
        }
        while (clock_.milliseconds_until(deadline) >= 2) {
            real_ += 100us;
            if (auto arrived = key_due(from, deadline, keyboard)) {
                return arrived;
            }
        }
        return std::nullopt;
    }
    std::optional<pc::PitTime> key_due(pc::PitTime from, pc::PitTime deadline,
                                       pc::Keyboard& keyboard) {
        if (next_key_ == keys_.size() || real_ < Steady::time_point{} + keys_[next_key_].at) {
            return std::nullopt;
        }
        const pc::PitTime arrived = clock_.arrival_time(from, deadline);
        keyboard.receive(keys_[next_key_].scancode);
        run_.keys.push_back({arrived, keys_[next_key_++].scancode});
        return arrived;
    }

    Steady::time_point real_{};
    host::RealClock clock_{[this] { return real_; }};
    std::mt19937 random_{23};
    bool runs_ahead_ = false;
    bool takes_sound_ = true;
    std::vector<RealKey> keys_;
    std::size_t next_key_ = 0;
    pc::PitTime stop_time_;
    ShowRecord& run_;
    std::vector<std::uint32_t> pixels_;
};

ShowRecord capture(const std::vector<host::ScriptedKey>& keys, pc::PitTime stop_time,
                   bool with_sound = true) {
    ShowRecord run;
    host::HeadlessHost host(keys, stop_time);
    std::vector<std::uint32_t> pixels;
    host.on_picture([&](const pc::Picture& picture) {
        run.pictures.push_back(pc::picture_digest(picture, pixels));
    });
    if (with_sound) {
        host.on_sound([&](std::span<const std::int16_t> samples) {
            run.sound.insert(run.sound.end(), samples.begin(), samples.end());
        });
    }
    pc::Machine machine(host, pc::MachineConfig{.time_of_day = 0});
    EXPECT_THROW(machine.run(intro::program_main), pc::HostStop);
    return run;
}

void expect_same_show(const ShowRecord& live, const ShowRecord& captured) {
    ASSERT_EQ(live.pictures.size(), captured.pictures.size());
    for (std::size_t refresh = 0; refresh < live.pictures.size(); ++refresh) {
        ASSERT_EQ(live.pictures[refresh], captured.pictures[refresh]) << "refresh " << refresh;
    }
    EXPECT_TRUE(live.sound == captured.sound)
        << live.sound.size() << " samples live, " << captured.sound.size() << " captured";
}

TEST(LateWakeUps, ShowTheCapturesPicturesAndSound) {
    // Esc pressed and released: the zoom and the end screen are shown too.
    const pc::PitTime stop_time = pc::seconds_to_counts(9.5);
    ShowRecord live;
    {
        LateHost host({{3s, 0x01}, {3100ms, 0x81}}, stop_time, live);
        pc::Machine machine(host, pc::MachineConfig{.time_of_day = 0});
        EXPECT_THROW(machine.run(intro::program_main), pc::HostStop);
    }
    ASSERT_EQ(live.keys.size(), 2u);
    const ShowRecord captured = capture(live.keys, stop_time);
    ASSERT_GT(live.pictures.size(), 600u);
    expect_same_show(live, captured);
}

// A machine ahead of the real time has already done the work of the moment its wait begins at:
// a key that came during that work reaches the PC after it, as the capture's key of the time
// traced must too. Esc's release at moments over a whole refresh meets every part of the frame,
// among them the test for Esc just before the wait. The pictures show it (the test above holds
// the sound).
TEST(LateWakeUps, KeysThatCameWhileTheMachineRanAheadShowTheCapture) {
    const pc::PitTime stop_time = pc::seconds_to_counts(1.7);
    for (std::chrono::microseconds release = 1600ms; release < 1600ms + 14300us; release += 500us) {
        SCOPED_TRACE("Esc released at " + std::to_string(release.count()) + " us");
        ShowRecord live;
        LateHost host({{1500ms, 0x01}, {release, 0x81}}, stop_time, live);
        host.run_ahead_as_the_window_does();
        host.without_sound();
        pc::Machine machine(host, pc::MachineConfig{.time_of_day = 0});
        EXPECT_THROW(machine.run(intro::program_main), pc::HostStop);
        ASSERT_EQ(live.keys.size(), 2u);
        expect_same_show(live, capture(live.keys, stop_time, false));
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
