#include "host/sdl/audio_out.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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
    // 25 ms a block (1,243 samples at the chip's rate): a whole number of milliseconds, which
    // devices that pace themselves by a millisecond timer (SDL's disk driver) keep exactly.
    wanted.samples = 1243;
    // SDL converts the chip's own rate to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetError("%s", reason.c_str());
        return false;
    }
    target_bytes_ = pc::fm_sample_rate * target_latency_ms / 1000 * 2;
    max_bytes_ = pc::fm_sample_rate * max_latency_ms / 1000 * 2;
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
    return device_ == 0 ? 0.0 : SDL_GetQueuedAudioSize(device_) / 2 * 1000.0 / pc::fm_sample_rate;
}

void AudioOut::set_paused(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

void AudioOut::play(std::span<const std::int16_t> samples) {
    if (device_ == 0 || samples.empty()) {
        return;
    }
    if (volume_percent_ != 100) {
        scaled_.resize(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            scaled_[i] = static_cast<std::int16_t>(
                std::clamp(samples[i] * volume_percent_ / 100, -32768, 32767));
        }
        samples = scaled_;
    }
    const std::uint32_t queued = SDL_GetQueuedAudioSize(device_);
    if (queued == 0) {
        // Starting, or the device ran dry: a short cushion of silence first.
        const std::vector<std::int16_t> silence(target_bytes_ / 2, 0);
        SDL_QueueAudio(device_, silence.data(), target_bytes_);
    } else if (queued > max_bytes_) {
        return;  // the device plays slower than the machine makes sound: let this bit go
    }
    const auto& matched = rate_.convert(samples, queued / 2.0, target_bytes_ / 2.0);
    SDL_QueueAudio(device_, matched.data(), static_cast<std::uint32_t>(matched.size() * 2));
}

}  // namespace host
