// The sound path across threads: the main thread queues samples while SDL's audio thread
// drains them. Built with the thread sanitizer this is where a race would show.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "host/sdl/audio_out.h"
#include "pc/timing.h"
#include "tools/audio_driver.h"

namespace {

using test_support::AudioDriver;

TEST(AudioOutThreads, PlaysFromTheMainThreadWhileTheDeviceDrains) {
    AudioDriver driver("dummy");
    host::AudioOut audio;
    ASSERT_TRUE(audio.open());
    // One refresh of sound at a time, as the machine makes it: a second at the show's pace,
    // then a burst faster than the device plays, which the queue's bound must absorb.
    std::vector<std::int16_t> samples(pc::fm_sample_rate / 70);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>((i % 100) * 300 - 15'000);
    }
    // Past the bound a piece is let go, so the queue holds at most the bound and one piece.
    const double piece_ms = 1000.0 / 70;
    const double most_ms = host::AudioOut::max_latency_ms + 2 * piece_ms;
    double longest_ms = 0;
    for (int refresh = 0; refresh < 70; ++refresh) {
        audio.play(samples);
        longest_ms = std::max(longest_ms, audio.queued_milliseconds());
        std::this_thread::sleep_for(std::chrono::milliseconds(14));
    }
    EXPECT_LE(longest_ms, most_ms) << "at the show's pace";
    for (int refresh = 0; refresh < 700; ++refresh) {
        audio.play(samples);
        longest_ms = std::max(longest_ms, audio.queued_milliseconds());
    }
    EXPECT_GE(longest_ms, host::AudioOut::max_latency_ms) << "the burst reached the bound";
    EXPECT_LE(longest_ms, most_ms) << "in the burst";
    // Let the device run dry, then start again: the cushion of silence is queued once more.
    // (Instrumented builds drain more slowly, so the wait is for the queue, with a deadline.)
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (audio.queued_milliseconds() > 0.0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(audio.queued_milliseconds(), 0.0) << "the device never ran dry";
    audio.set_paused(true);  // so that the device takes nothing before the queue is read
    audio.play(samples);
    EXPECT_GE(audio.queued_milliseconds(), host::AudioOut::target_latency_ms);
    EXPECT_LE(audio.queued_milliseconds(), host::AudioOut::target_latency_ms + 2 * piece_ms);
    audio.set_paused(false);
}

TEST(AudioOutThreads, WithoutADeviceRunsSilentAndSaysSoOnce) {
    AudioDriver driver("nonexistent");
    testing::internal::CaptureStderr();
    host::AudioOut audio;
    audio.play(std::vector<std::int16_t>(1000, 100));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.open());
    EXPECT_TRUE(said.starts_with("varnsel-intro: no sound: ")) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
