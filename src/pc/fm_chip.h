// The AdLib's FM chip: Nuked OPL3 at its native rate (pc/fm_emulator.h), run up to the machine's
// time before every register write, so the sound is exact to the tick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "pc/line_out.h"
#include "pc/timing.h"

struct FmEmulator;

namespace pc {

// A chip at rest gives true silence without the emulator's work: every channel keyed off and a
// second with no write and nothing louder than its silent operators' hum (`faint_level`, below
// -65 dBFS), which a keyed-off note can only fade from. The next write wakes it.
class FmChip {
  public:
    static constexpr int faint_level = 18;

    using SampleSink = std::function<void(std::span<const std::int16_t>)>;
    using WriteObserver = std::function<void(PitTime time, int reg, int value)>;

    // An empty sink: nobody listens, so the chip keeps its time but synthesises nothing.
    // `line_gain` (see pc/line_out.h) sets the level of what is handed on.
    explicit FmChip(SampleSink sink, int line_gain = line_gain_default);
    ~FmChip();

    // Makes the samples up to `time` (one every 24 PIT counts) and hands them on.
    void run_to(PitTime time);
    void write(PitTime time, int reg, int value);
    // Sees every register write with its time, after the chip has taken it.
    void observe_writes(WriteObserver observer) { observer_ = std::move(observer); }
    std::uint64_t samples_made() const { return samples_made_; }
    bool at_rest() const;

    // For a sound device's own thread, when the machine's thread is held up and the sound
    // would run dry: `queued` first fills `out` from what was handed on and not yet played
    // (and returns how many it gave), then the chip plays on as it stands, as a real one does
    // while the CPU is busy, for the rest. The machine's next run skips what was played so.
    // All of it happens with the chip held, so nothing is handed on in between.
    using QueuedSound = std::function<std::size_t(std::span<std::int16_t>)>;
    void play_ahead(std::span<std::int16_t> out, const QueuedSound& queued);
    std::uint64_t samples_played_ahead() const;

  private:
    void run_to_held(PitTime time);
    bool resting() const;
    // The next `out.size()` samples of the emulator (or silence at rest).
    void generate(std::span<std::int16_t> out);
    void note_write(int reg, int value);

    // Held by the machine's thread while it runs or writes the chip, and by play_ahead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // WebAssembly without threads has no other thread to hold it, and libc++'s std::mutex,
    // which throws on a failed lock, would link the texts of its errors and printf with them.
    struct Unshared {
        void lock() {}
        void unlock() {}
    };
    mutable Unshared mutex_;
#else
    mutable std::mutex mutex_;
#endif
    std::unique_ptr<FmEmulator> emulator_;
    SampleSink sink_;
    WriteObserver observer_;
    int line_gain_;
    std::uint64_t samples_made_ = 0;
    std::uint64_t ahead_ = 0;  // samples played ahead of samples_made_, not yet reached
    std::uint64_t played_ahead_ = 0;
    std::uint64_t faint_samples_ = 0;  // made no louder than faint_level since the last write
    std::uint32_t keys_on_ = 0;        // bit n: channel n (of both register sets) keyed on
    bool rhythm_keys_on_ = false;      // a percussion key bit set in register BDh
    std::vector<std::int16_t> mono_;
};

}  // namespace pc
