// A stopped process (SIGSTOP, a suspended laptop) comes back to a real clock that has moved
// on by seconds. The machine must not replay them as a burst of ticks and refreshes: the
// clock bounds its jump to 100 ms, and the show goes on from where it stood.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "host/realtime/real_clock.h"
#include "intro/control/on_tick.h"
#include "intro/control/program.h"
#include "intro/text/script.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "tools/pit_counts.h"

namespace {

using namespace std::chrono_literals;
using Steady = host::RealClock::Steady;

using test_support::pit_counts;

TEST(RealClockStall, FollowsTheRealTimeInSmallSteps) {
    Steady::time_point real{};
    host::RealClock clock([&real] { return real; });
    for (int step = 1; step <= 100; ++step) {
        real += 10ms;
        ASSERT_EQ(clock.now(), pit_counts(10ms * step));
    }
    EXPECT_EQ(clock.milliseconds_until(pit_counts(1500ms)), 500);
}

TEST(RealClockStall, AStallMovesTheClockBy100MsAndTheRestIsLetGo) {
    Steady::time_point real{};
    host::RealClock clock([&real] { return real; });
    real += 1s;
    const pc::PitTime before = clock.now();
    real += 10s;
    EXPECT_EQ(clock.now(), before + host::RealClock::max_step);
    // From there it runs on at the real pace, and waits are measured from the new base.
    real += 50ms;
    EXPECT_EQ(clock.now(), before + host::RealClock::max_step + pit_counts(50ms));
    EXPECT_EQ(clock.milliseconds_until(clock.now() + pit_counts(200ms)), 199);
    // A reading without any time passing gives the same count: it never runs backwards.
    EXPECT_EQ(clock.now(), before + host::RealClock::max_step + pit_counts(50ms));
}

// The BIOS's one-second wait sleeps from event to event without reading the clock between:
// the second it slept through is no stall, and the clock must not let 0.9 s of it go.
TEST(RealClockStall, ManySleepsWithoutAReadingAreNoStall) {
    Steady::time_point real{};
    host::RealClock clock([&real] { return real; });
    for (int step = 1; step <= 100; ++step) {
        real += 10ms;  // the sleep's own time passing (the clock sleeps by the real one)
        clock.sleep_until(pit_counts(10ms * step));
    }
    EXPECT_EQ(clock.now(), pit_counts(1s));
    // A stall during the last sleep still moves the clock by 100 ms only.
    real += 10s;
    clock.sleep_until(pit_counts(1s + 10ms));
    EXPECT_EQ(clock.now(), pit_counts(1s + 10ms) + host::RealClock::max_step);
}

// The web page sleeps by the browser's timers and tells the clock when it wakes: a second slept
// in one piece is no stall, and a sleep that the browser let overrun (a hidden tab's slowed
// timers) moves the clock by 100 ms past the sleep's end only.
TEST(RealClockStall, ASleepByOtherMeansIsNoStallButItsOverrunIs) {
    Steady::time_point real{};
    host::RealClock clock([&real] { return real; });
    const pc::PitTime end = pit_counts(1s);
    real += 1ms * clock.milliseconds_until(end);
    clock.woke_toward(end);
    EXPECT_EQ(clock.now(), end);
    real += 5s;  // a sleep of 10 ms, woken after 5 s
    clock.woke_toward(end + pit_counts(10ms));
    EXPECT_EQ(clock.now(), end + pit_counts(10ms) + host::RealClock::max_step);
}

// The window program's host with its sleeping replaced: the real time is a variable that the
// waits move on, and the process is stopped once, for `stall`, at `stall_at` of real time.
// The show is looked at as the stall begins and at the first wait after it.
class StalledHost : public pc::Host {
  public:
    struct Look {
        pc::PitTime time;
        std::uint64_t ticks;
        std::uint64_t refreshes;
        std::uint16_t tick_phase;
        std::uint16_t script_pos;
    };

    StalledHost(std::chrono::nanoseconds stall_at, std::chrono::nanoseconds stall,
                pc::PitTime stop_time)
        : stall_at_(Steady::time_point{} + stall_at), stall_(stall), stop_time_(stop_time) {}

    void watch(const pc::Machine& machine) { machine_ = &machine; }

    pc::PitTime now() override { return clock_.now(); }
    bool wait_until(pc::PitTime deadline, pc::Keyboard&) override {
        if (deadline > stop_time_) {
            throw pc::HostStop{};
        }
        if (before_ && !after_) {
            after_ = look();
        }
        while (clock_.now() < deadline) {
            const long milliseconds = clock_.milliseconds_until(deadline);
            real_ += milliseconds > 0 ? std::chrono::nanoseconds(1ms * milliseconds) : 50us;
            if (!before_ && real_ >= stall_at_) {
                before_ = look();
                real_ += stall_;
            }
        }
        return false;
    }
    void present(const pc::Picture&) override {}

    const std::optional<Look>& before_stall() const { return before_; }
    const std::optional<Look>& after_stall() const { return after_; }
    Steady::duration real_time() const { return real_.time_since_epoch(); }

  private:
    Look look() const {
        return {machine_->time(), machine_->ticks_delivered(), machine_->display_starts(),
                intro::tick_phase, intro::script_state.script_pos};
    }

    Steady::time_point real_{};
    host::RealClock clock_{[this] { return real_; }};
    Steady::time_point stall_at_;
    std::chrono::nanoseconds stall_;
    pc::PitTime stop_time_;
    const pc::Machine* machine_ = nullptr;
    std::optional<Look> before_;
    std::optional<Look> after_;
};

TEST(RealClockStall, TheShowResumesWithoutABurstOfTicks) {
    StalledHost host(8s, 10s, pit_counts(16s));
    pc::Machine machine(host, pc::MachineConfig{.time_of_day = 0});
    host.watch(machine);
    EXPECT_THROW(machine.run(intro::program_main), pc::HostStop);
    ASSERT_TRUE(host.before_stall() && host.after_stall());

    // What ran at once on waking: at most 100 ms of show, up to the next refresh.
    const auto& before = *host.before_stall();
    const auto& after = *host.after_stall();
    EXPECT_LE(after.time - before.time, host::RealClock::max_step + pit_counts(15ms));
    EXPECT_LE(after.refreshes - before.refreshes, 8u);
    EXPECT_LE(after.ticks - before.ticks, 2u);
    EXPECT_LE((after.tick_phase - before.tick_phase) & 0xFF, 2);
    EXPECT_LE(after.script_pos - before.script_pos, 2);

    // Of the ten seconds stopped, all but the 100 ms were let go, not replayed. The stall fell
    // into the retrace wait, where interrupts are off: of the two ticks of the catch-up the
    // controller holds one, and the other is lost, as a PC would lose it.
    const double real_seconds = std::chrono::duration<double>(host.real_time()).count();
    EXPECT_NEAR(real_seconds - pc::counts_to_seconds(machine.time()), 9.9,
                0.015);  // within a refresh
    EXPECT_LE(machine.ticks_lost(), 1u);
    const auto ticks_due = static_cast<std::uint64_t>(machine.time() / pc::counts_per_tick);
    EXPECT_LE(ticks_due - machine.ticks_delivered() - machine.ticks_lost(), 1u);
    ASSERT_NE(machine.fm_chip(), nullptr);
    EXPECT_EQ(machine.fm_chip()->samples_made(),
              static_cast<std::uint64_t>(machine.time() / pc::counts_per_fm_sample));
}

}  // namespace
