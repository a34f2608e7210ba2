// The sound path across threads: the main thread queues samples while SDL's audio thread
// drains them. Built with the thread sanitizer this is where a race would show.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "host/sdl/audio_out.h"
#include "pc/timing.h"
#include "support/audio_driver.h"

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
    for (int refresh = 0; refresh < 70; ++refresh) {
        audio.play(samples);
        std::this_thread::sleep_for(std::chrono::milliseconds(14));
    }
    for (int refresh = 0; refresh < 700; ++refresh) {
        audio.play(samples);
    }
    // Let the device run dry, then start again: the cushion of silence is queued once more.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    audio.play(samples);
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
