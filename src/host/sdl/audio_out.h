// The FM chip's sound to the audio device, whose clock is not the machine's: a short, bounded
// queue kept level by resampling a little; past its bound a block is let go.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

#include "host/realtime/rate_matcher.h"
#include "pc/fm_chip.h"

namespace host {

// When the machine's thread is held up longer than the queue lasts, the chip plays on from the
// device's thread, so there is no gap.
class AudioOut {
  public:
    static constexpr int target_latency_ms = 40;
    static constexpr int max_latency_ms = 70;  // with the 25 ms device block, under 100
    static constexpr int block_samples = 1243;

    // Without an audio device the intro runs silent; that is said once on standard error.
    // `volume_percent` scales the sound (100: the level it leaves the PC at); muted, no device
    // is opened.
    explicit AudioOut(int volume_percent = 100, bool muted = false);
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    void play(std::span<const std::int16_t> samples);
    bool open() const { return device_ != 0; }
    // Sound queued for the device and not yet played, in milliseconds.
    double queued_milliseconds() const;
    // From the next block the device plays, at `percent` of the PC's level.
    void set_volume(int percent) { volume_percent_.store(percent, std::memory_order_relaxed); }
    // Paused, the device stops where it is and keeps what is queued for when it goes on.
    void set_paused(bool paused);
    // The chip that plays on when the queue runs dry; null: silence then. It must outlive
    // its time here.
    void cover_stalls_with(pc::FmChip* chip);
    std::size_t queued_samples() const;

  private:
    // False with SDL's reason when there is no device to play on.
    bool open_device();
    static void SDLCALL fill(void* self, Uint8* stream, int length);
    void fill(std::span<std::int16_t> out);
    std::size_t take_queued(std::span<std::int16_t> out);
    bool started() const;  // the machine has handed its first sound

    SDL_AudioDeviceID device_ = 0;
    RateMatcher rate_;
    std::size_t target_samples_ = 0;
    std::size_t max_samples_ = 0;
    std::atomic<int> volume_percent_;  // read on the device's thread
    pc::FmChip* cover_ = nullptr;      // changed only with the device locked

    mutable std::mutex mutex_;
    std::deque<std::int16_t> queue_;  // guarded by mutex_
    bool started_ = false;            // guarded by mutex_
};

}  // namespace host
