#include "host/web/web_audio_out.h"

#include "host/web/page_calls.h"
#include "pc/timing.h"

namespace host {

namespace {
constexpr double target_samples = pc::fm_sample_rate * WebAudioOut::target_latency_ms / 1000.0;
constexpr double max_samples = pc::fm_sample_rate * WebAudioOut::max_latency_ms / 1000.0;
constexpr std::size_t batch_samples = pc::fm_sample_rate / 100;
}  // namespace

void WebAudioOut::play(std::span<const std::int16_t> samples) {
    if (samples.empty()) {
        return;
    }
    const double in_worklet = page_sound_queued();
    if (in_worklet < 0) {
        return;  // the page plays no sound
    }
    const double queued = in_worklet + static_cast<double>(batch_.size());
    if (queued <= 0) {
        // Starting, or the worklet ran dry: a short cushion of silence first.
        const std::vector<std::int16_t> silence(static_cast<std::size_t>(target_samples), 0);
        post(silence);
    } else if (queued > max_samples) {
        return;  // the device plays slower than the machine makes sound: let this bit go
    }
    post(rate_.convert(samples, queued, target_samples));
}

void WebAudioOut::post(std::span<const std::int16_t> samples) {
    batch_.insert(batch_.end(), samples.begin(), samples.end());
    if (batch_.size() >= batch_samples) {
        page_post_sound(batch_.data(), static_cast<int>(batch_.size()));
        batch_.clear();
    }
}

}  // namespace host
