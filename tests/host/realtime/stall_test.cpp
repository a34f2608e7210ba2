// A stopped process (SIGSTOP, a suspended laptop) comes back to a real clock that has moved
// on by seconds. The machine must not replay them as a burst of ticks and refreshes: it catches
// up 100 ms of show at once, and goes on from where it stood.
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

TEST(RealClockStall, FollowsTheRealTime) {
    Steady::time_point real{};
    host::RealClock clock([&real] { return real; });
    for (int step = 1; step <= 100; ++step) {
        real += 10ms;
        ASSERT_EQ(clock.now(), pit_counts(10ms * step));
    }
    EXPECT_EQ(clock.milliseconds_until(pit_counts(1500ms)), 500);
}

// A machine that waits for a moment long past (a stall, a stopped process, a browser's slowed
// timers) catches up 100 ms of it at once; the rest is let go.
TEST(RealClockStall, AWaitFarBehindLetsAllButTheLast100MsGo) {
    Steady::time_point real{};
    host::RealClock clock([&real] { return real; });
    real += 11s;
    clock.keep_up_with(pit_counts(1s));
    EXPECT_EQ(clock.now(), pit_counts(1s) + host::RealClock::max_lag);
    EXPECT_NEAR(clock.milliseconds_until(pit_counts(1s)), -100, 1);  // counts round down
    // From there it runs on at the real pace, and waits are measured from the new base.
    real += 50ms;
    EXPECT_EQ(clock.now(), pit_counts(1s + 150ms));
    EXPECT_NEAR(clock.milliseconds_until(pit_counts(1s + 350ms)), 200, 1);
}

// Waits that keep pace, or fall behind by less than 100 ms (a late wake-up), let nothing go:
// the machine makes the lag up by waiting less.
TEST(RealClockStall, ALagUnder100MsIsMadeUpNotLetGo) {
    Steady::time_point real{};
    host::RealClock clock([&real] { return real; });
    for (int step = 1; step <= 100; ++step) {
        clock.keep_up_with(pit_counts(10ms * step));
        real += 10ms;  // the sleep's own time passing (the clock sleeps by the real one)
    }
    EXPECT_EQ(clock.now(), pit_counts(1s));
    real += 90ms;
    clock.keep_up_with(pit_counts(1s));
    EXPECT_EQ(clock.now(), pit_counts(1s + 90ms));
    EXPECT_NEAR(clock.milliseconds_until(pit_counts(1s + 100ms)), 10, 1);
}

// Input that ends a wait came at the real time, as the machine counts it, within the wait; when
// the machine ran ahead, just after the work it did at the wait's start.
TEST(RealClockStall, InputArrivesWithinTheWait) {
    Steady::time_point real{};
    host::RealClock clock([&real] { return real; });
    real += 500ms;
    EXPECT_EQ(clock.arrival_time(pit_counts(490ms), pit_counts(510ms)), pit_counts(500ms));
    EXPECT_EQ(clock.arrival_time(pit_counts(400ms), pit_counts(450ms)), pit_counts(450ms));
    EXPECT_EQ(clock.arrival_time(pit_counts(600ms), pit_counts(610ms)), pit_counts(600ms) + 1);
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

    std::optional<pc::PitTime> wait_until(pc::PitTime, pc::PitTime deadline,
                                          pc::Keyboard&) override {
        if (deadline > stop_time_) {
            throw pc::HostStop{};
        }
        clock_.keep_up_with(deadline);
        if (before_ && !after_ && clock_.now() < deadline) {
            after_ = look();  // the first wait that sleeps again: the catch-up is done
        }
        while (clock_.now() < deadline) {
            const long milliseconds = clock_.milliseconds_until(deadline);
            real_ += milliseconds > 0 ? std::chrono::nanoseconds(1ms * milliseconds) : 50us;
            if (!before_ && real_ >= stall_at_) {
                before_ = look();
                real_ += stall_;
            }
        }
        return std::nullopt;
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

    // What ran without sleeping on waking: at most 100 ms of show, up to the next refresh.
    const auto& before = *host.before_stall();
    const auto& after = *host.after_stall();
    EXPECT_LE(after.time - before.time, host::RealClock::max_lag + pit_counts(15ms));
    EXPECT_LE(after.refreshes - before.refreshes, 8u);
    EXPECT_LE(after.ticks - before.ticks, 2u);
    EXPECT_LE((after.tick_phase - before.tick_phase) & 0xFF, 2);
    EXPECT_LE(after.script_pos - before.script_pos, 2);

    // Of the ten seconds stopped, all but the 100 ms were let go, not replayed. The catch-up runs
    // from wait to wait like any other stretch of show, so no tick is lost to it.
    const double real_seconds = std::chrono::duration<double>(host.real_time()).count();
    EXPECT_NEAR(real_seconds - pc::counts_to_seconds(machine.time()), 9.9,
                0.015);  // within a refresh
    EXPECT_EQ(machine.interrupt_controller().lost(), 0u);
    const auto ticks_due = static_cast<std::uint64_t>(machine.time() / pc::counts_per_tick);
    EXPECT_LE(ticks_due - machine.ticks_delivered(), 1u);
    ASSERT_NE(machine.fm_chip(), nullptr);
    EXPECT_EQ(machine.fm_chip()->samples_made(),
              static_cast<std::uint64_t>(machine.time() / pc::counts_per_fm_sample));
}

}  // namespace
