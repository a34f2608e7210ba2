// The built-in module as the emulated PC plays it: the player kit started on a machine with an
// FM chip, one step a timer tick, the chip's sound as the host hears it. One full pass and the
// seam into the second must be audible throughout, never clip and keep a sensible loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "door/hardware.h"
#include "door/hsc_format.h"
#include "host/virtual/headless_host.h"
#include "intro/assets/assets.h"
#include "pc/line_out.h"
#include "pc/machine.h"
#include "pc/timing.h"

namespace {

constexpr long chip_rate = pc::fm_sample_rate;
constexpr int orders_in_pass = 38;
// No breaks, jumps or speed changes: every pattern takes its 64 rows at the starting speed.
constexpr long ticks_per_pattern = intro::hsc::rows_per_pattern * intro::hsc::start_ticks_per_row;
constexpr long ticks_in_pass = orders_in_pass * ticks_per_pattern;
constexpr long seam_ticks = ticks_per_pattern;  // the second pass's first pattern

// The first sample after the kit's step `step` (1 for the first) has played its row.
long first_sample_after_step(long step) {
    return static_cast<long>(pc::tick_time(step) / pc::counts_per_fm_sample);
}

struct Song {
    std::vector<std::int16_t> samples;
    std::vector<int> order_at_tick;  // the kit's order position after each tick's step
};

Song play(long ticks) {
    Song song;
    host::HeadlessHost host({}, std::numeric_limits<pc::PitTime>::max() / 2);
    host.on_sound([&song](std::span<const std::int16_t> samples) {
        song.samples.insert(song.samples.end(), samples.begin(), samples.end());
    });
    // At the chip's own level: the output stage's gain is measured on its own.
    pc::Machine machine(host, {.time_of_day = 0, .line_gain = pc::line_gain_unity});
    namespace hw = intro::hw;
    EXPECT_EQ(hw::call_player_kit(hw::kit_detect, 0, nullptr, 0, 0), 1);
    hw::call_player_kit(hw::kit_start, 0, intro::MusicModule, 0, 0);
    for (long step = 1; step <= ticks; ++step) {
        machine.advance_to(pc::tick_time(step) + 1);
        song.order_at_tick.push_back(machine.player_kit().order());
    }
    EXPECT_EQ(machine.player_kit().steps(), static_cast<std::uint64_t>(ticks));
    machine.advance_to(pc::tick_time(ticks + 1));
    return song;
}

double rms(const std::vector<std::int16_t>& samples, long first, long end) {
    double sum = 0;
    for (long i = first; i < end; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(end - first));
}

class MusicRender : public testing::Test {
  protected:
    static void SetUpTestSuite() { song_ = new Song(play(ticks_in_pass + seam_ticks)); }
    static void TearDownTestSuite() { delete song_; }

    static const std::vector<std::int16_t>& samples() { return song_->samples; }
    static long sample_count() { return static_cast<long>(song_->samples.size()); }

    static Song* song_;
};

Song* MusicRender::song_ = nullptr;

TEST_F(MusicRender, PassRunsThroughTheOrderListAndWrapsToTheStart) {
    std::vector<int> visited;
    for (const int order : song_->order_at_tick) {
        if (visited.empty() || visited.back() != order) {
            visited.push_back(order);
        }
    }
    // 38 is the end mark, seen until the next row's step; then the second pass begins and
    // its first pattern runs to the end.
    std::vector<int> expected;
    for (int order = 0; order <= orders_in_pass; ++order) {
        expected.push_back(order);
    }
    expected.insert(expected.end(), {0, 1});
    EXPECT_EQ(visited, expected);
    // The step that plays the second pass's first row is the one after 2,432 rows of two
    // ticks: about 4 min 27 s a pass.
    const auto& orders = song_->order_at_tick;
    const auto end_mark = std::find(orders.begin(), orders.end(), orders_in_pass);
    EXPECT_EQ(std::find(end_mark, orders.end(), 0) - orders.begin(), ticks_in_pass);
}

TEST_F(MusicRender, NeverClips) {
    ASSERT_EQ(sample_count(), first_sample_after_step(ticks_in_pass + seam_ticks + 1));
    const auto [low, high] = std::minmax_element(samples().begin(), samples().end());
    EXPECT_GT(*low, -32767);
    EXPECT_LT(*high, 32767);
}

// Every second of the pass, the seam included, carries sound: nothing falls silent by mistake.
TEST_F(MusicRender, NoSecondIsSilent) {
    const long window = chip_rate;
    const long first = first_sample_after_step(1);
    for (long start = first; start + window <= sample_count(); start += window / 4) {
        ASSERT_GT(rms(samples(), start, start + window), 300.0)
            << "quiet second at " << static_cast<double>(start) / chip_rate << " s";
    }
}

// Each part of the song sits in a sensible loudness range: about -30 to -12 dB of full scale.
TEST_F(MusicRender, SectionsHaveSensibleLoudness) {
    struct Section {
        const char* name;
        int first_order;
        int end_order;
    };
    const Section sections[] = {{"opening", 0, 1},
                                {"build-up", 1, 12},
                                {"main theme", 12, 16},
                                {"second theme", 16, 24},
                                {"bridge", 24, 26},
                                {"main theme again", 26, 30},
                                {"second theme again", 30, 37},
                                {"way home", 37, 38}};
    for (const Section& section : sections) {
        const long first = first_sample_after_step(section.first_order * ticks_per_pattern + 1);
        const long end = first_sample_after_step(section.end_order * ticks_per_pattern + 1);
        const double level = rms(samples(), first, end);
        EXPECT_GT(level, 1000.0) << section.name;
        EXPECT_LT(level, 8000.0) << section.name;
    }
}

}  // namespace
