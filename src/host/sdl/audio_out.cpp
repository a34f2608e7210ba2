#include "host/sdl/audio_out.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "host/sdl/quiet_standard_error.h"
#include "pc/timing.h"

namespace host {

AudioOut::AudioOut(int volume_percent, bool muted) : volume_percent_(volume_percent) {
    if (muted) {
        return;
    }
    bool started = false;
    {
        const QuietStandardError quiet;  // the audio system's own lines; ours follows
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && open_device();
    }
    if (!started) {
        std::fprintf(stderr, "varnsel-intro: no sound: %s\n", SDL_GetError());
    }
}

bool AudioOut::open_device() {
    SDL_AudioSpec wanted{};
    wanted.freq = pc::fm_sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    // 25 ms a block: a whole number of milliseconds, which devices that pace themselves by a
    // millisecond timer (SDL's disk driver) keep exactly.
    wanted.samples = block_samples;
    wanted.callback = &AudioOut::fill;
    wanted.userdata = this;
    // SDL converts the chip's own rate to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetError("%s", reason.c_str());
        return false;
    }
    target_samples_ = static_cast<std::size_t>(pc::fm_sample_rate) * target_latency_ms / 1000;
    max_samples_ = static_cast<std::size_t>(pc::fm_sample_rate) * max_latency_ms / 1000;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

AudioOut::~AudioOut() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

double AudioOut::queued_milliseconds() const {
    return static_cast<double>(queued_samples()) * 1000.0 / pc::fm_sample_rate;
}

void AudioOut::set_paused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

void AudioOut::cover_stalls_with(pc::FmChip* chip) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    cover_ = chip;
    SDL_UnlockAudioDevice(device_);
}

bool AudioOut::started() const {
    const std::lock_guard hold(mutex_);
    return started_;
}

std::size_t AudioOut::queued_samples() const {
    const std::lock_guard hold(mutex_);
    return queue_.size();
}

void AudioOut::play(std::span<const std::int16_t> samples) {
    if (device_ == 0 || samples.empty()) {
        return;
    }
    const std::lock_guard hold(mutex_);
    // A short cushion first; again after the device ran dry, unless the chip played on then.
    if (!started_ || (queue_.empty() && cover_ == nullptr)) {
        queue_.insert(queue_.end(), target_samples_, std::int16_t{0});
        started_ = true;
    } else if (queue_.size() > max_samples_) {
        return;  // the device plays slower than the machine makes sound: let this bit go
    }
    const auto& matched = rate_.convert(samples, static_cast<double>(queue_.size()),
                                        static_cast<double>(target_samples_));
    queue_.insert(queue_.end(), matched.begin(), matched.end());
}

std::size_t AudioOut::take_queued(std::span<std::int16_t> out) {
    const std::lock_guard hold(mutex_);
    const std::size_t count = std::min(out.size(), queue_.size());
    std::copy_n(queue_.begin(), count, out.begin());
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

void SDLCALL AudioOut::fill(void* self, Uint8* stream, int length) {
    static_cast<AudioOut*>(self)->fill(std::span<std::int16_t>(
        reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2));
}

// On the device's thread, with the device locked.
void AudioOut::fill(std::span<std::int16_t> out) {
    // Until the machine's first sound the machine is starting, not held up: silence, so that
    // the chip does not play ahead across the music's first writes.
    if (cover_ != nullptr && started()) {
        cover_->play_ahead(out, [this](std::span<std::int16_t> into) { return take_queued(into); });
    } else {
        const std::size_t taken = take_queued(out);
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(taken), out.end(), std::int16_t{0});
    }
    if (const int volume = volume_percent_.load(std::memory_order_relaxed); volume != 100) {
        for (std::int16_t& sample : out) {
            sample = static_cast<std::int16_t>(std::clamp(sample * volume / 100, -32768, 32767));
        }
    }
}

}  // namespace host
