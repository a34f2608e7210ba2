/*
 * Streams 16-bit mono samples to a file through a memory buffer, behind a header whose lengths are
 * not known until the end. open buffers a header with placeholder lengths, add appends samples and
 * flushes whenever the buffer fills, and finish writes the remainder, rewrites the header with the
 * real count and commits.
 */
#include "host/files/wav_writer.h"

#include "system/little_endian.h"

namespace host {

namespace {

constexpr std::size_t buffer_bytes = 64 * 1024;

void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    // The closing null of the literal is left out, so a tag takes exactly four bytes.
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> wav_header(int sample_rate, std::optional<std::uint64_t> samples) {
    // An unknown or too large count puts FFFFFFFFh in both length fields. The RIFF length leaves
    // out its own first 8 bytes: 1,000 samples give 2,000 data bytes and, with the 44-byte header,
    // 2,036.
    const bool known = samples && *samples <= wav_max_samples;
    const auto data_bytes = known ? static_cast<std::uint32_t>(*samples * 2) : 0xFFFF'FFFFu;
    const auto riff_bytes =
        known ? static_cast<std::uint32_t>(wav_header_bytes - 8 + *samples * 2) : 0xFFFF'FFFFu;
    std::vector<std::uint8_t> header;
    put_tag(header, "RIFF");
    sys::put32(header, riff_bytes);
    put_tag(header, "WAVE");
    put_tag(header, "fmt ");
    sys::put32(header, 16);
    sys::put16(header, 1);  // PCM
    sys::put16(header, 1);  // mono
    sys::put32(header, static_cast<std::uint32_t>(sample_rate));
    sys::put32(header, static_cast<std::uint32_t>(sample_rate) * 2);
    sys::put16(header, 2);   // bytes a sample
    sys::put16(header, 16);  // bits a sample
    put_tag(header, "data");
    sys::put32(header, data_bytes);
    return header;
}

sys::Result<WavWriter> WavWriter::open(const std::string& path, int sample_rate) {
    auto file = sys::OutputFile::open(path);
    if (!file) {
        return sys::Failure{file.reason()};
    }
    WavWriter writer(std::move(file.value()), sample_rate);
    writer.buffer_ = wav_header(sample_rate, std::nullopt);
    writer.buffer_.reserve(buffer_bytes);
    return writer;
}

sys::Status WavWriter::add(std::span<const std::int16_t> samples) {
    // Subtracting avoids the overflow a sum could have; too long a span is refused before any of
    // it is buffered.
    if (samples.size() > wav_max_samples - samples_) {
        return sys::Failure{file_.path() + ": longer than a WAV file can hold"};
    }
    samples_ += samples.size();
    for (const std::int16_t sample : samples) {
        sys::put16(buffer_, static_cast<std::uint16_t>(sample));
        // The header counts too, so the first flush comes after 32,746 samples: 44 + 65,492 =
        // 65,536.
        if (buffer_.size() >= buffer_bytes) {
            if (const sys::Status flushed = flush(); !flushed) {
                return flushed;
            }
        }
    }
    return sys::Status::success();
}

sys::Status WavWriter::flush() {
    const sys::Status written = file_.write(buffer_);
    buffer_.clear();
    return written;
}

sys::Status WavWriter::finish() {
    if (const sys::Status flushed = flush(); !flushed) {
        return flushed;
    }
    // Where the header cannot be rewritten (a pipe), it keeps its unknown length.
    static_cast<void>(file_.rewrite_at(0, wav_header(sample_rate_, samples_)));
    return file_.commit();
}

}  // namespace host
