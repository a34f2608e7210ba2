// The sound of a run, pinned sample for sample and the same on every run, and the chip's own
// sound under it, differing only by the output stage's gain; a run that nobody listens to keeps
// the chip's time and shows the same pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "host/virtual/headless_host.h"
#include "intro/control/program.h"
#include "pc/line_out.h"
#include "pc/machine.h"
#include "tools/intro_run.h"
#include "tools/same_elements.h"

namespace {

using control_tests::seconds;

// Esc at 6 s, the zoom, the end screen and a key at 14 s: music playing, stopped, and silence.
const std::vector<host::ScriptedKey> keys = {
    {seconds(6), 0x01}, {seconds(6.1), 0x81}, {seconds(14), 0x39}};

// FNV-1a over the samples as a WAV file stores them, 16 bits little-endian.
struct SoundPrint {
    std::uint64_t hash = 0xCBF29CE484222325u;
    std::uint64_t samples = 0;

    void add(std::span<const std::int16_t> heard) {
        for (const std::int16_t sample : heard) {
            const auto bits = static_cast<std::uint16_t>(sample);
            for (const std::uint8_t byte : {bits & 0xFF, bits >> 8}) {
                hash = (hash ^ byte) * 0x100000001B3u;
            }
        }
        samples += heard.size();
    }
};

struct Outcome {
    std::vector<pc::Picture> pictures;  // every 70th refresh
    std::uint64_t chip_samples = 0;
    pc::PitTime end = 0;
    SoundPrint sound;
    std::vector<std::int16_t> samples;  // kept when asked for
};

// The run; `listen` gives the host a sound sink, and the outcome its print.
Outcome run(bool listen, int line_gain = pc::line_gain_default, bool keep_samples = false) {
    Outcome result;
    host::HeadlessHost host(keys, seconds(30));
    host.on_picture([&](const pc::Picture& picture) {
        if (picture.refresh % 70 == 0) {
            result.pictures.push_back(picture);
        }
    });
    if (listen) {
        host.on_sound([&](std::span<const std::int16_t> samples) {
            result.sound.add(samples);
            if (keep_samples) {
                result.samples.insert(result.samples.end(), samples.begin(), samples.end());
            }
        });
    }
    pc::Machine machine(host, {.time_of_day = 0, .line_gain = line_gain});
    EXPECT_EQ(machine.run(intro::program_main), 0);
    result.chip_samples = machine.fm_chip()->samples_made();
    result.end = machine.time();
    return result;
}

// Made once and shared by the tests below.
const Outcome& heard() {
    static const Outcome outcome = run(true, pc::line_gain_default, true);
    return outcome;
}

TEST(HeardSound, IsPinnedSampleForSample) {
    EXPECT_EQ(heard().sound.samples, heard().chip_samples);
    EXPECT_EQ(heard().sound.samples, 695'875u);
    // A change here changes every WAV.
    EXPECT_EQ(heard().sound.hash, 0xD600880A495B0A93u);
}

TEST(HeardSound, IsTheChipsOwnSoundLiftedByTheOutputStage) {
    const Outcome chip = run(true, pc::line_gain_unity, true);
    // The chip's own sound, as every WAV had it before the output stage had a gain.
    EXPECT_EQ(chip.sound.hash, 0x67B10B288DDD3C33u);
    ASSERT_EQ(chip.samples.size(), heard().samples.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < chip.samples.size(); ++i) {
        differing += pc::line_out(chip.samples[i], pc::line_gain_default) != heard().samples[i];
    }
    EXPECT_EQ(differing, 0u);
}

TEST(HeardSound, OutputStageRoundsAndHoldsTheRange) {
    struct Case {
        std::int16_t chip;
        int gain;
        std::int16_t out;
    };
    for (const Case c : {Case{0, pc::line_gain_default, 0}, Case{1, pc::line_gain_default, 1},
                         Case{-1, pc::line_gain_default, -1}, Case{100, pc::line_gain_default, 145},
                         Case{-100, pc::line_gain_default, -145}, Case{12345, 128, 12345},
                         Case{-32768, 128, -32768}, Case{32767, pc::line_gain_default, 32767},
                         Case{-32768, pc::line_gain_default, -32768}, Case{1000, 0, 0}}) {
        EXPECT_EQ(pc::line_out(c.chip, c.gain), c.out) << c.chip << " x " << c.gain << "/128";
    }
}

TEST(HeardSound, IsTheSameOnASecondRunInTheSameProcess) {
    const Outcome again = run(true);
    EXPECT_EQ(again.sound.samples, heard().sound.samples);
    EXPECT_EQ(again.sound.hash, heard().sound.hash);
}

TEST(HeardSound, NobodyListeningKeepsTheTimeAndThePictures) {
    const Outcome& a = heard();
    const Outcome b = run(false);
    EXPECT_EQ(b.sound.samples, 0u);
    EXPECT_EQ(b.end, a.end);
    EXPECT_EQ(b.chip_samples, a.chip_samples);
    ASSERT_EQ(b.pictures.size(), a.pictures.size());
    for (std::size_t i = 0; i < a.pictures.size(); ++i) {
        using testing_support::same_elements;
        EXPECT_TRUE(same_elements(a.pictures[i].pixels, b.pictures[i].pixels)) << 70 * i;
        EXPECT_TRUE(same_elements(a.pictures[i].cells, b.pictures[i].cells)) << 70 * i;
        EXPECT_TRUE(same_elements(a.pictures[i].dac, b.pictures[i].dac)) << 70 * i;
    }
}

}  // namespace
