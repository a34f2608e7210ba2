#include "pc/fm_chip.h"

#include <algorithm>

namespace pc {

namespace {
constexpr std::uint64_t max_chunk = 4096;
}

FmChip::FmChip(SampleSink sink) : opl_(fm_sample_rate), sink_(std::move(sink)) {
    opl_.init();
    stereo_.resize(max_chunk * 2);
    mono_.resize(max_chunk);
}

void FmChip::run_to(PitTime time) {
    const auto due = static_cast<std::uint64_t>(time / counts_per_fm_sample);
    while (samples_made_ < due) {
        const std::uint64_t count = std::min(due - samples_made_, max_chunk);
        // The emulator gives stereo frames; as an OPL2 both sides are the same.
        opl_.update(stereo_.data(), static_cast<int>(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            mono_[i] = stereo_[2 * i];
        }
        samples_made_ += count;
        if (sink_) {
            sink_(std::span<const std::int16_t>(mono_.data(), count));
        }
    }
}

void FmChip::write(PitTime time, int reg, int value) {
    run_to(time);
    opl_.write(reg, value);
}

void FmChip::silence(PitTime time) {
    for (int channel = 0; channel < 9; ++channel) {
        write(time, 0xB0 + channel, 0);  // key off
    }
    for (int slot = 0; slot < 0x16; ++slot) {
        write(time, 0x40 + slot, 0x3F);  // total level: silent
    }
}

}  // namespace pc
