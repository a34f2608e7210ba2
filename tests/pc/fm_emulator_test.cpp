// The FM chip's emulator as the PC runs it: its OPL2 path gives, sample for sample, what the
// whole of Nuked gives and what AdPlug's library (the programs' chip before it) gives, over
// random register streams and over a whole pass of the show; from the second register set's
// first write on, the whole chip takes over without a seam.
#include <gtest/gtest.h>

#include <adplug/nemuopl.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/timing.h"
#include "tools/fm_streams.h"
#include "tools/same_elements.h"
#include "tools/show_fm_stream.h"

namespace {

using testing_support::FmStream;
using testing_support::FmWrite;
using testing_support::play_fm_stream;
using Samples = std::vector<std::int16_t>;

// The stream through AdPlug's library: its first output, as the programs took it.
Samples through_adplug(const FmStream& stream) {
    CNemuopl opl(pc::fm_sample_rate);
    opl.init();
    Samples out;
    out.reserve(stream.samples);
    std::vector<std::int16_t> stereo;
    const auto make_until = [&](std::uint32_t sample) {
        const std::size_t count = sample - out.size();
        stereo.resize(2 * count);
        opl.update(stereo.data(), static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back(stereo[2 * i]);
        }
    };
    for (const FmWrite& w : stream.writes) {
        make_until(w.sample);
        opl.write(w.reg, w.value);
    }
    make_until(stream.samples);
    return out;
}

TEST(FmEmulator, TheOpl2PathIsTheWholeChipOnEveryStream) {
    for (const FmStream& stream : testing_support::fm_streams()) {
        SCOPED_TRACE(stream.name);
        const Samples adplug = through_adplug(stream);
        const Samples opl2 = play_fm_stream(stream, false);
        EXPECT_TRUE(testing_support::same_elements(adplug, opl2));
        EXPECT_TRUE(testing_support::same_elements(adplug, play_fm_stream(stream, true)));
        // A stream that stays quiet would prove nothing.
        EXPECT_GT(std::count_if(opl2.begin(), opl2.end(), [](std::int16_t s) { return s != 0; }),
                  static_cast<std::ptrdiff_t>(opl2.size() / 2));
    }
}

TEST(FmEmulator, AWholePassThroughTheOpl2PathIsTheChipThePassHadBefore) {
    const FmStream pass = testing_support::show_fm_stream(270);
    ASSERT_GT(pass.writes.size(), 10'000u);
    EXPECT_TRUE(testing_support::same_elements(through_adplug(pass), play_fm_stream(pass, false)));
}

}  // namespace
