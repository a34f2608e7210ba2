// The sound of a headless run as a WAV file, 16-bit mono, written as the run goes so that the
// memory it takes stays the same however long the run.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "system/output_file.h"

namespace host {

// The format's sizes are 32-bit: the file, less its first 8 bytes, and the sound in bytes.
inline constexpr std::uint64_t wav_header_bytes = 44;
inline constexpr std::uint64_t wav_max_samples = (0xFFFF'FFFFull - (wav_header_bytes - 8)) / 2;

class WavWriter {
  public:
    // Opens the file (see OutputFile) and writes a header of unknown length.
    static sys::Result<WavWriter> open(const std::string& path, int sample_rate);

    sys::Status add(std::span<const std::int16_t> samples);
    // Writes the sizes into the header where the file can be rewritten (a pipe keeps the
    // header of unknown length, which readers of streams take) and finishes the file.
    sys::Status finish();

    std::uint64_t samples() const { return samples_; }

  private:
    WavWriter(sys::OutputFile file, int sample_rate)
        : file_(std::move(file)), sample_rate_(sample_rate) {}
    sys::Status flush();

    sys::OutputFile file_;
    int sample_rate_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t samples_ = 0;
};

// The 44 bytes before the samples; no count (or one past wav_max_samples): a stream of unknown
// length.
std::vector<std::uint8_t> wav_header(int sample_rate, std::optional<std::uint64_t> samples);

}  // namespace host
