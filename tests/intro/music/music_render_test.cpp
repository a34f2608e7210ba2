// The built-in module played by AdPlug's HSC player on the Nuked OPL3 emulator, as the PC will
// play it: one player step per timer tick, the chip at its native rate. One full pass and the
// seam into the second must be audible throughout, never clip and keep a sensible loudness.
#include <adplug/hsc.h>
#include <adplug/nemuopl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <vector>

#include "intro/assets/assets.h"
#include "intro/music/hsc_format.h"
#include "pc/memory_file_provider.h"
#include "pc/timing.h"

namespace {

constexpr long chip_rate = pc::fm_sample_rate;
constexpr int orders_in_pass = 38;
// No breaks, jumps or speed changes: every pattern takes its 64 rows at the starting speed.
constexpr long ticks_per_pattern = intro::hsc::rows_per_pattern * intro::hsc::start_ticks_per_row;
constexpr long ticks_in_pass = orders_in_pass * ticks_per_pattern;
constexpr long seam_ticks = ticks_per_pattern;  // the second pass's first pattern

long first_frame_of_tick(long tick) {
    return tick * pc::counts_per_tick * chip_rate / pc::pit_hz;
}

struct Write {
    long tick;
    int reg;  // -1: the chip is reset
    int value;
};

// Keeps the player's register writes with the tick they belong to, so that the expensive
// synthesis can run later in independent pieces.
class RecordingOpl : public Copl {
  public:
    void write(int reg, int value) override { writes.push_back({tick, reg, value}); }
    void init() override { writes.push_back({tick, -1, 0}); }

    long tick = 0;
    std::vector<Write> writes;
};

struct Song {
    std::vector<Write> writes;
    std::vector<int> order_at_tick;  // the player's order position after each tick's step
};

Song play(long ticks) {
    RecordingOpl opl;
    ChscPlayer player(&opl);
    const pc::MemoryFileProvider files(intro::MusicModule, intro::music_module_size);
    EXPECT_TRUE(player.load("music.hsc", files));
    Song song;
    for (; opl.tick < ticks; ++opl.tick) {
        player.update();
        song.order_at_tick.push_back(static_cast<int>(player.getorder()));
    }
    song.writes = std::move(opl.writes);
    return song;
}

void apply(CNemuopl& chip, const Write& write) {
    if (write.reg < 0) {
        chip.init();
    } else {
        chip.write(write.reg, write.value);
    }
}

// Stereo frames of ticks first..last-1 on a chip of its own, brought to the song's state at
// `first` by the older writes and a few unheard seconds in which every envelope settles.
std::vector<std::int16_t> render(const std::vector<Write>& writes, long first, long last) {
    constexpr long settle_ticks = 3 * 18;
    const long warm = std::max(0L, first - settle_ticks);
    CNemuopl chip(chip_rate);
    chip.init();
    auto next = writes.begin();
    for (; next != writes.end() && next->tick < warm; ++next) {
        apply(chip, *next);
    }
    std::vector<std::int16_t> frames;
    std::vector<std::int16_t> step(2 * (first_frame_of_tick(1) + 2));
    for (long tick = warm; tick < last; ++tick) {
        for (; next != writes.end() && next->tick == tick; ++next) {
            apply(chip, *next);
        }
        const int count =
            static_cast<int>(first_frame_of_tick(tick + 1) - first_frame_of_tick(tick));
        chip.update(step.data(), count);
        if (tick >= first) {
            frames.insert(frames.end(), step.begin(), step.begin() + 2 * count);
        }
    }
    return frames;
}

std::vector<std::int16_t> render_in_pieces(const std::vector<Write>& writes, long ticks) {
    constexpr int pieces = 8;
    std::vector<std::future<std::vector<std::int16_t>>> parts;
    for (int piece = 0; piece < pieces; ++piece) {
        parts.push_back(std::async(std::launch::async, render, std::cref(writes),
                                   ticks * piece / pieces, ticks * (piece + 1) / pieces));
    }
    std::vector<std::int16_t> frames;
    for (auto& part : parts) {
        const auto samples = part.get();
        frames.insert(frames.end(), samples.begin(), samples.end());
    }
    return frames;
}

double rms(const std::vector<std::int16_t>& frames, long first_frame, long end_frame) {
    double sum = 0;
    for (long i = 2 * first_frame; i < 2 * end_frame; ++i) {
        sum += static_cast<double>(frames[i]) * frames[i];
    }
    return std::sqrt(sum / static_cast<double>(2 * (end_frame - first_frame)));
}

class MusicRender : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        song_ = new Song(play(ticks_in_pass + seam_ticks));
        frames_ = new std::vector<std::int16_t>(
            render_in_pieces(song_->writes, ticks_in_pass + seam_ticks));
    }
    static void TearDownTestSuite() {
        delete frames_;
        delete song_;
    }

    static long frame_count() { return static_cast<long>(frames_->size() / 2); }

    static Song* song_;
    static std::vector<std::int16_t>* frames_;
};

Song* MusicRender::song_ = nullptr;
std::vector<std::int16_t>* MusicRender::frames_ = nullptr;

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
    ASSERT_EQ(frame_count(), first_frame_of_tick(ticks_in_pass + seam_ticks));
    const auto [low, high] = std::minmax_element(frames_->begin(), frames_->end());
    EXPECT_GT(*low, -32767);
    EXPECT_LT(*high, 32767);
}

// Every second of the pass, the seam included, carries sound: nothing falls silent by mistake.
TEST_F(MusicRender, NoSecondIsSilent) {
    const long window = chip_rate;
    for (long start = 0; start + window <= frame_count(); start += window / 4) {
        ASSERT_GT(rms(*frames_, start, start + window), 300.0)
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
        const long first = first_frame_of_tick(section.first_order * ticks_per_pattern);
        const long end = first_frame_of_tick(section.end_order * ticks_per_pattern);
        const double level = rms(*frames_, first, end);
        EXPECT_GT(level, 1000.0) << section.name;
        EXPECT_LT(level, 8000.0) << section.name;
    }
}

}  // namespace
