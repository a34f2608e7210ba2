// The sound of a headless run as a WAV file: 16-bit mono at the FM chip's rate.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

class WavRecorder {
  public:
    void add(std::span<const std::int16_t> samples) {
        samples_.insert(samples_.end(), samples.begin(), samples.end());
    }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Writes through a temporary file; an error message, empty on success.
    std::string write(const std::string& path, int sample_rate) const;

  private:
    std::vector<std::int16_t> samples_;
};

}  // namespace host
