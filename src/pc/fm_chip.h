// The AdLib's FM chip: AdPlug's Nuked OPL3 emulator at its native rate, run up to the
// machine's time before every register write, so the sound is exact to the tick and the same
// live and headless.
#pragma once

#include <adplug/nemuopl.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "pc/timing.h"

namespace pc {

class FmChip {
  public:
    using SampleSink = std::function<void(std::span<const std::int16_t>)>;

    explicit FmChip(SampleSink sink);

    // Makes the samples up to `time` (one every 24 PIT counts) and hands them on.
    void run_to(PitTime time);
    void write(PitTime time, int reg, int value);
    // Key off and full attenuation on every channel.
    void silence(PitTime time);
    std::uint64_t samples_made() const { return samples_made_; }

  private:
    CNemuopl opl_;
    SampleSink sink_;
    std::uint64_t samples_made_ = 0;
    std::vector<std::int16_t> stereo_;
    std::vector<std::int16_t> mono_;
};

}  // namespace pc
