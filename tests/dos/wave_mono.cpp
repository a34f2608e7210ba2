// dos_wave_mono IN.wav OUT.raw: DOSBox's sound capture (16-bit stereo) as the raw 16-bit mono
// samples that sound_match compares, each the mean of its two channels.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dos_wave_mono IN.wav OUT.raw\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // RIFF chunks after the 12-byte file header: the format, then the data.
    std::size_t at = 12;
    const char* data = nullptr;
    std::uint32_t data_bytes = 0;
    int channels = 0;
    int bits = 0;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16 && at + 24 <= bytes.size()) {
            channels = static_cast<std::uint8_t>(bytes[at + 10]);
            bits = static_cast<std::uint8_t>(bytes[at + 22]);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            data = &bytes[at + 8];
            data_bytes =
                static_cast<std::uint32_t>(std::min<std::size_t>(size, bytes.size() - (at + 8)));
            break;
        }
        at += 8 + size + (size & 1);
    }
    if (data == nullptr || channels != 2 || bits != 16) {
        std::fprintf(stderr, "%s: not a 16-bit stereo WAV file\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    for (std::uint32_t i = 0; i + 4 <= data_bytes; i += 4) {
        std::int16_t left = 0;
        std::int16_t right = 0;
        std::memcpy(&left, data + i, 2);
        std::memcpy(&right, data + i + 2, 2);
        const auto mono = static_cast<std::int16_t>((left + right) / 2);
        out.write(reinterpret_cast<const char*>(&mono), 2);
    }
    return 0;
}
