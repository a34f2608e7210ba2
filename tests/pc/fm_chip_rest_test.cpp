// The FM chip at rest: after its notes are keyed off and have faded to the faint hum of silent
// operators, it stops running the emulator and gives true silence; until then its samples are
// the emulator's own. A note held on, however quiet, keeps it running; a write wakes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "pc/fm_chip.h"
#include "pc/fm_emulator.h"
#include "pc/timing.h"
#include "tools/same_elements.h"

namespace {

using Samples = std::vector<std::int16_t>;

struct Write {
    double seconds;
    int reg, value;
};

// A bell-like note on channel 0 (fast attack, quick release), with tremolo and vibrato on so
// that the chip's free-running clocks matter.
std::vector<Write> note_on(double seconds) {
    return {{seconds, 0x20, 0xC1}, {seconds, 0x23, 0xC1}, {seconds, 0x40, 0x10},
            {seconds, 0x43, 0x00}, {seconds, 0x60, 0xF4}, {seconds, 0x63, 0xF4},
            {seconds, 0x80, 0x58}, {seconds, 0x83, 0x58}, {seconds, 0xBD, 0xC0},
            {seconds, 0xA0, 0x98}, {seconds, 0xB0, 0x31}};
}

constexpr auto at = pc::seconds_to_counts;

// The writes through FmChip up to `end_seconds`; the samples it handed on, at the chip's own
// level (no output stage gain), to compare with the emulator's.
Samples through_fm_chip(const std::vector<Write>& writes, double end_seconds,
                        bool* rested = nullptr) {
    Samples heard;
    pc::FmChip chip(
        [&heard](std::span<const std::int16_t> samples) {
            heard.insert(heard.end(), samples.begin(), samples.end());
        },
        pc::line_gain_unity);
    for (const Write& w : writes) {
        chip.write(at(w.seconds), w.reg, w.value);
    }
    chip.run_to(at(end_seconds));
    if (rested != nullptr) {
        *rested = chip.at_rest();
    }
    return heard;
}

// The same writes straight into Nuked, through its own stream of stereo frames.
Samples through_emulator(const std::vector<Write>& writes, double end_seconds) {
    const auto opl = std::make_unique<opl3_chip>();
    OPL3_Reset(opl.get(), pc::fm_sample_rate);
    Samples heard;
    std::vector<std::int16_t> stereo;
    const auto make_until = [&](pc::PitTime time) {
        const auto due = static_cast<std::size_t>(time / pc::counts_per_fm_sample);
        if (due > heard.size()) {
            const std::size_t count = due - heard.size();
            stereo.resize(count * 2);
            OPL3_GenerateStream(opl.get(), stereo.data(), static_cast<std::uint32_t>(count));
            for (std::size_t i = 0; i < count; ++i) {
                heard.push_back(stereo[2 * i]);
            }
        }
    };
    for (const Write& w : writes) {
        make_until(at(w.seconds));
        OPL3_WriteRegBuffered(opl.get(), static_cast<std::uint16_t>(w.reg),
                              static_cast<std::uint8_t>(w.value));
    }
    make_until(at(end_seconds));
    return heard;
}

TEST(FmChipRest, AFadedChipRestsInTrueSilence) {
    std::vector<Write> writes = note_on(0.1);
    writes.push_back({0.5, 0xB0, 0x11});  // key off: the release follows
    bool rested = false;
    const Samples chip = through_fm_chip(writes, 5.0, &rested);
    const Samples emulator = through_emulator(writes, 5.0);
    EXPECT_TRUE(rested);
    ASSERT_EQ(chip.size(), emulator.size());
    // The note was heard, as the emulator makes it, up to where the chip came to rest.
    std::size_t rest = chip.size();
    while (rest > 0 && chip[rest - 1] == 0) {
        --rest;
    }
    EXPECT_TRUE(testing_support::same_elements(std::span(emulator).first(rest),
                                               std::span(chip).first(rest)));
    EXPECT_GT(std::count_if(chip.begin(), chip.begin() + pc::fm_sample_rate / 2,
                            [](std::int16_t s) { return s > 1000; }),
              0);
    // From there the emulator only hums, and the chip is silent: for the last three seconds
    // at least.
    EXPECT_LE(rest, chip.size() - 3 * pc::fm_sample_rate);
    for (std::size_t i = rest; i < emulator.size(); ++i) {
        ASSERT_LE(std::abs(emulator[i]), pc::FmChip::faint_level) << "at sample " << i;
    }
}

TEST(FmChipRest, AHeldNoteKeepsTheChipRunningHoweverQuiet) {
    std::vector<Write> writes = note_on(0.1);
    writes.push_back({0.1, 0x43, 0x3F});  // the carrier at its quietest, still keyed on
    bool rested = true;
    const Samples chip = through_fm_chip(writes, 4.0, &rested);
    EXPECT_FALSE(rested);
    EXPECT_TRUE(testing_support::same_elements(through_emulator(writes, 4.0), chip));
}

TEST(FmChipRest, AWriteWakesTheChip) {
    std::vector<Write> writes = note_on(0.1);
    writes.push_back({0.5, 0xB0, 0x11});
    const std::vector<Write> again = note_on(4.0);
    writes.insert(writes.end(), again.begin(), again.end());
    bool rested = true;
    const Samples chip = through_fm_chip(writes, 4.5, &rested);
    EXPECT_FALSE(rested);
    // The second note sounds.
    const auto second_note = chip.begin() + static_cast<std::ptrdiff_t>(4.0 * pc::fm_sample_rate);
    EXPECT_LT(std::count(second_note, chip.end(), 0), chip.end() - second_note);
}

}  // namespace
