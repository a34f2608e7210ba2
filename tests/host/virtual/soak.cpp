// Two hours of show on the virtual clock. Long runs are where counters drift, queues grow and
// the music falls out of step with the ticks; after two hours every count must still be what
// the PIT arithmetic gives, and the memory must not have grown.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <vector>

#include "host/virtual/headless_host.h"
#include "intro/control/program.h"
#include "pc/machine.h"

namespace {

constexpr pc::PitTime soak_length = 2 * 60 * 60 * pc::pit_hz;
constexpr std::uint64_t refreshes_a_minute = 4205;  // 60 s at 70.086 Hz

std::int64_t resident_kib() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// The refreshes whose display period has begun by `time`: refresh k begins at line 449 k.
std::uint64_t refreshes_begun_by(pc::PitTime time) {
    return static_cast<std::uint64_t>(pc::line_at(time) / pc::lines_per_refresh) + 1;
}

struct Mark {
    pc::PitTime time;
    std::uint64_t ticks;
    std::uint64_t refreshes;
    std::int64_t ticks_without_music;  // ticks before the player's handler came, and since
    std::int16_t loudest;              // the loudest sample since the last mark
    std::int64_t resident_kib;
};

TEST(Soak, TwoHoursKeepTheirCountsTheirSoundAndTheirMemory) {
    host::HeadlessHost host({}, soak_length);
    std::vector<Mark> marks;
    marks.reserve(200);
    std::uint64_t samples_heard = 0;
    std::int16_t loudest = 0;
    host.on_sound([&](std::span<const std::int16_t> samples) {
        samples_heard += samples.size();
        for (const std::int16_t sample : samples) {
            loudest = std::max<std::int16_t>(loudest, static_cast<std::int16_t>(std::abs(sample)));
        }
    });
    pc::Machine machine(host, pc::MachineConfig{.time_of_day = 0});
    host.on_picture([&](const pc::Picture& picture) {
        if (picture.refresh % refreshes_a_minute != 0 || picture.refresh == 0) {
            return;
        }
        marks.push_back({machine.time(), machine.ticks_delivered(), machine.display_starts(),
                         static_cast<std::int64_t>(machine.ticks_delivered()) -
                             static_cast<std::int64_t>(machine.player_kit().steps()),
                         loudest, resident_kib()});
        loudest = 0;
    });

    EXPECT_THROW(machine.run(intro::program_main), pc::HostStop);
    ASSERT_TRUE(host.reached_stop_time());
    ASSERT_GE(marks.size(), 119u);

    const pc::PitTime end = machine.time();
    EXPECT_GT(end, soak_length - pc::pit_hz / 10);
    // Every tick that fell due was delivered, but for one the controller may still hold.
    const auto ticks_due = static_cast<std::uint64_t>(end / pc::counts_per_tick);
    EXPECT_EQ(machine.interrupt_controller().lost(), 0u);
    EXPECT_LE(machine.ticks_delivered(), ticks_due);
    EXPECT_GE(machine.ticks_delivered() + 1, ticks_due);
    EXPECT_EQ(machine.display_starts(), refreshes_begun_by(end));
    ASSERT_NE(machine.fm_chip(), nullptr);
    EXPECT_EQ(machine.fm_chip()->samples_made(),
              static_cast<std::uint64_t>(end / pc::counts_per_fm_sample));
    EXPECT_EQ(samples_heard, machine.fm_chip()->samples_made());

    for (const Mark& mark : marks) {
        SCOPED_TRACE(testing::Message() << "at " << pc::counts_to_seconds(mark.time) << " s");
        // The ticks due before the refresh began. The program waits for the retrace with
        // interrupts off, so one that fell due in that wait is still held, not yet delivered.
        const auto due = static_cast<std::uint64_t>((mark.time - 1) / pc::counts_per_tick);
        EXPECT_LE(mark.ticks, due);
        EXPECT_GE(mark.ticks + 1, due);
        EXPECT_EQ(mark.refreshes, refreshes_begun_by(mark.time));
        // The music steps on every tick once it plays: the gap never changes.
        EXPECT_EQ(mark.ticks_without_music, marks.front().ticks_without_music);
        EXPECT_GT(mark.loudest, 1000) << "a silent minute";
    }
    // Flat memory: after the first minutes nothing more is kept.
    const auto settled = marks[4].resident_kib;
    const auto most =
        std::max_element(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
            return a.resident_kib < b.resident_kib;
        })->resident_kib;
    std::printf("resident memory: %lld KiB at 5 min, at most %lld KiB, %lld KiB at the end\n",
                static_cast<long long>(settled), static_cast<long long>(most),
                static_cast<long long>(marks.back().resident_kib));
    EXPECT_LE(most - settled, 256);
}

}  // namespace
