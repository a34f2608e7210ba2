/*
 * Keeps two counts in step: the samples due by the machine's time and those the emulator has made.
 * A write first runs the chip up to its own time, handing finished chunks to the sink, and only
 * then changes a register. When a device thread plays ahead, the samples it takes are owed back,
 * and later runs skip that many. One mutex guards both paths, and the methods without a lock of
 * their own expect it held.
 */
#include "pc/fm_chip.h"

#include <algorithm>

#include "kit/opl2_registers.h"
#include "pc/fm_emulator.h"

namespace pc {

namespace {
constexpr std::uint64_t max_chunk = 4096;
constexpr std::uint64_t rest_after = fm_sample_rate;  // a second
}  // namespace

FmChip::FmChip(SampleSink sink, int line_gain)
    : emulator_(std::make_unique<FmEmulator>()), sink_(std::move(sink)), line_gain_(line_gain) {
    static_assert(fm_sample_rate == FM_EMULATOR_RATE);
    fm_emulator_reset(emulator_.get());
    mono_.resize(max_chunk);
}

// Defined here, where FmEmulator is complete, as unique_ptr needs to delete it.
FmChip::~FmChip() = default;

bool FmChip::at_rest() const {
    const std::lock_guard hold(mutex_);
    return resting();
}

bool FmChip::resting() const {
    return keys_on_ == 0 && !rhythm_keys_on_ && faint_samples_ >= rest_after;
}

void FmChip::generate(std::span<std::int16_t> out) {
    if (resting()) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return;
    }
    // Rest is judged by the chip's own level, before the output stage.
    fm_emulator_generate(emulator_.get(), out.data(), out.size());
    // One sample beyond the faint level restarts the count, so rest needs an unbroken second.
    for (std::int16_t& sample : out) {
        const std::int16_t chip = sample;
        sample = line_out(chip, line_gain_);
        const bool faint = chip >= -faint_level && chip <= faint_level;
        faint_samples_ = faint ? faint_samples_ + 1 : 0;
    }
}

void FmChip::run_to(PitTime time) {
    const std::lock_guard hold(mutex_);
    run_to_held(time);
}

void FmChip::run_to_held(PitTime time) {
    // Counted from time zero, so the remainder carries over: at 24 counts a sample, time 100 gives
    // 4 samples and time 120 gives 5.
    const auto due = static_cast<std::uint64_t>(time / counts_per_fm_sample);
    if (!sink_) {
        samples_made_ = std::max(samples_made_, due);
        return;
    }
    // With 500 ahead and 800 due, 500 are skipped and 300 generated.
    if (ahead_ > 0 && samples_made_ < due) {
        const std::uint64_t heard = std::min(ahead_, due - samples_made_);
        samples_made_ += heard;
        ahead_ -= heard;
    }
    while (samples_made_ < due) {
        const std::uint64_t count = std::min(due - samples_made_, max_chunk);
        generate(std::span<std::int16_t>(mono_.data(), count));
        samples_made_ += count;
        // Runs with the mutex held, so a sink that calls a locking method would deadlock.
        sink_(std::span<const std::int16_t>(mono_.data(), count));
    }
}

void FmChip::play_ahead(std::span<std::int16_t> out, const QueuedSound& queued) {
    const std::lock_guard hold(mutex_);
    std::span<std::int16_t> rest = out.subspan(std::min(queued(out), out.size()));
    while (!rest.empty()) {
        const std::size_t count = std::min<std::size_t>(rest.size(), max_chunk);
        generate(rest.first(count));
        rest = rest.subspan(count);
        ahead_ += count;
        played_ahead_ += count;
    }
}

std::uint64_t FmChip::samples_played_ahead() const {
    const std::lock_guard hold(mutex_);
    return played_ahead_;
}

void FmChip::write(PitTime time, int reg, int value) {
    {
        const std::lock_guard hold(mutex_);
        run_to_held(time);
        fm_emulator_write(emulator_.get(), static_cast<std::uint16_t>(reg),
                          static_cast<std::uint8_t>(value));
        note_write(reg, value);
    }
    // Outside the lock, so the observer may call the chip's locking methods.
    if (observer_) {
        observer_(time, reg, value);
    }
}

void FmChip::note_write(int reg, int value) {
    using namespace kit::opl2;
    faint_samples_ = 0;
    const int bank = (reg >> 8) & 1;  // the emulator's second register set, above the OPL2's
    const int low = reg & 0xFF;
    const int channel = low - key_block_frequency;
    // Register BDh gives 13 here, so it falls through to the rhythm case.
    if (channel >= 0 && channel < channel_count) {
        const std::uint32_t bit = 1u << (bank * channel_count + channel);
        keys_on_ = (value & key_on) != 0 ? keys_on_ | bit : keys_on_ & ~bit;
    } else if (low == rhythm && bank == 0) {
        rhythm_keys_on_ = (value & percussion_mode) != 0 && (value & percussion_keys) != 0;
    }
}

}  // namespace pc
