// The window program's sound when its main thread is held up (a busy X server, a fullscreen
// switch), recorded by SDL's disk driver: a 100 ms stall leaves no gap, and without the chip
// playing on from the device's thread it would, which shows the recording tells.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/realtime/real_clock.h"
#include "host/sdl/audio_out.h"
#include "pc/fm_chip.h"
#include "tools/audio_driver.h"
#include "tools/cpu_wait.h"
#include "tools/pit_counts.h"

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

struct Recording {
    std::vector<std::int16_t> samples;
    std::size_t onset_sample = 0;                   // the note's first sample in the file
    std::optional<Steady::duration> onset_latency;  // from its write to its sample in the file
};

using test_support::pit_counts;

// 0.3 s of silence, then an organ-like note held on; the main thread stops for 100 ms at 0.8 s
// and at 1.3 s, and the run ends at 1.7 s. The main thread runs the chip every millisecond,
// and notes when the file grows, to time the note's way to it.
Recording record(const std::filesystem::path& file, bool cover) {
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    test_support::AudioDriver driver("disk");
    Recording recording;
    std::vector<std::pair<Steady::time_point, std::uintmax_t>> growth;
    Steady::time_point onset_written{};
    {
        host::AudioOut audio;
        EXPECT_TRUE(audio.open());
        pc::FmChip chip([&audio](std::span<const std::int16_t> samples) { audio.play(samples); });
        audio.cover_stalls_with(cover ? &chip : nullptr);
        host::RealClock clock;
        bool note = false;
        std::vector<std::chrono::milliseconds> stalls = {800ms, 1300ms};
        for (pc::PitTime now = clock.now(); now < pit_counts(1700ms); now = clock.now()) {
            if (!note && now >= pit_counts(300ms)) {
                for (const auto& [reg, value] : {std::pair{0x20, 0x01},
                                                 {0x23, 0x01},
                                                 {0x40, 0x10},
                                                 {0x43, 0x00},
                                                 {0x60, 0xF0},
                                                 {0x63, 0xF0},
                                                 {0x80, 0x00},
                                                 {0x83, 0x00},
                                                 {0xA0, 0x98},
                                                 {0xB0, 0x31}}) {
                    chip.write(now, reg, value);
                }
                onset_written = Steady::now();
                note = true;
            }
            chip.run_to(now);
            if (!stalls.empty() && now >= pit_counts(stalls.front())) {
                std::this_thread::sleep_for(100ms);
                stalls.erase(stalls.begin());
            }
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(file, error);
            if (!error && (growth.empty() || growth.back().second != size)) {
                growth.emplace_back(Steady::now(), size);
            }
            std::this_thread::sleep_for(1ms);
        }
        audio.cover_stalls_with(nullptr);
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    recording.samples.resize(bytes.size() / 2);
    std::memcpy(recording.samples.data(), bytes.data(), recording.samples.size() * 2);
    while (recording.onset_sample < recording.samples.size() &&
           std::abs(recording.samples[recording.onset_sample]) < 1000) {
        ++recording.onset_sample;
    }
    for (const auto& [time, size] : growth) {
        if (size >= (recording.onset_sample + 1) * 2) {
            recording.onset_latency = time - onset_written;
            break;
        }
    }
    return recording;
}

// The longest run of near-silence after the note began, in milliseconds.
double longest_gap_ms(const Recording& recording) {
    std::size_t longest = 0, run = 0;
    for (std::size_t i = recording.onset_sample; i < recording.samples.size(); ++i) {
        run = std::abs(recording.samples[i]) <= 16 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return 1000.0 * static_cast<double>(longest) / pc::fm_sample_rate;
}

// A note keyed on in normal running reaches the file within 100 ms.
TEST(AudioOutThreads, AHeldUpMainThreadLeavesNoGapAndANoteIsHeardWithin100Ms) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string name = "varnsel-stall-" + std::to_string(getpid());
    const test_support::CpuSpan span;
    const Recording covered = record(folder / (name + "-covered.raw"), true);
    const std::optional<std::string> starved = span.starved();
    const Recording bare = record(folder / (name + "-bare.raw"), false);
    std::filesystem::remove(folder / (name + "-covered.raw"));
    std::filesystem::remove(folder / (name + "-bare.raw"));

    // What the device thread does in real time: the note recorded, no gap, the note heard soon,
    // both stalls held.
    const bool recorded = covered.onset_sample < covered.samples.size();
    const long long latency_ms =
        covered.onset_latency
            ? std::chrono::duration_cast<std::chrono::milliseconds>(*covered.onset_latency).count()
            : -1;
    const bool long_enough =
        covered.samples.size() >= static_cast<std::size_t>(pc::fm_sample_rate * 1.5);
    const bool in_time = recorded && longest_gap_ms(covered) <= 2.0 && latency_ms >= 0 &&
                         latency_ms <= 100 && long_enough;
    if (!in_time && starved) {
        GTEST_SKIP() << "a gap of " << longest_gap_ms(covered) << " ms, the note heard "
                     << latency_ms << " ms after its write (-1: not while the run lasted), "
                     << covered.samples.size() << " samples: " << *starved;
    }
    ASSERT_TRUE(recorded) << "the note was not recorded";
    EXPECT_LE(longest_gap_ms(covered), 2.0);
    ASSERT_GE(latency_ms, 0) << "the note did not reach the file while the run lasted";
    EXPECT_LE(latency_ms, 100);
    EXPECT_TRUE(long_enough) << "the recording must be long enough to hold both stalls";
    EXPECT_GE(longest_gap_ms(bare), 20.0) << "a stall without the chip playing on left no gap";
    std::printf(
        "longest gap %.1f ms with the chip playing on, %.1f ms without; note heard %lld ms "
        "after its write\n",
        longest_gap_ms(covered), longest_gap_ms(bare), latency_ms);
}

}  // namespace
