/*
 * Gathers nothing itself: it lays out the recorder's samples as a complete WAV file in memory,
 * writes that beside the target and renames it into place, so a failed write leaves no partial
 * file under the final name. Numbers go out low byte first, whatever the machine's byte order.
 */
#include "host/headless/wav_writer.h"

#include <cstdio>
#include <fstream>

namespace host {

namespace {
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
}  // namespace

std::string WavRecorder::write(const std::string& path, int sample_rate) const {
    const auto data_bytes = static_cast<std::uint32_t>(samples_.size() * 2);
    std::string header = "RIFF";
    // Counts what follows this field: 100 samples make 200 data bytes and 236 here.
    put32(header, 36 + data_bytes);
    header += "WAVEfmt ";
    put32(header, 16);
    put16(header, 1);  // PCM
    put16(header, 1);  // mono
    put32(header, static_cast<std::uint32_t>(sample_rate));
    put32(header, static_cast<std::uint32_t>(sample_rate) * 2);
    put16(header, 2);
    put16(header, 16);
    header += "data";
    put32(header, data_bytes);

    std::string body;
    body.reserve(data_bytes);
    for (const std::int16_t sample : samples_) {
        put16(body, static_cast<std::uint16_t>(sample));
    }
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << header << body;
        out.flush();
        // The flush comes first so that errors in buffered output show in this test, before the
        // rename.
        if (!out) {
            std::remove(temporary.c_str());
            return path + ": cannot be written";
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return path + ": cannot be written";
    }
    return {};
}

}  // namespace host
