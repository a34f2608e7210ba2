// dos_frame_match MOMENT.bin SCREENSHOT.png: a DOSBox screenshot of a mode 13h frame against the
// emulated PC's screen memory and DAC (from dos_moments_dump): the same colour indices, and each
// colour shown its DAC colour widened from 6 to 8 bits as DOSBox does. Exits 0 when both hold.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "screenshot.h"

namespace {

constexpr int width = 320;
constexpr int height = 200;
constexpr std::size_t pixel_bytes = width * height;

// DOSBox repeats the top two bits in the two new low ones.
int widened(int six_bits) {
    return (six_bits << 2) | (six_bits >> 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dos_frame_match MOMENT.bin SCREENSHOT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> moment((std::istreambuf_iterator<char>(in)), {});
    dos_test::Screenshot shot;
    if (moment.size() != pixel_bytes + 768 || !dos_test::read_screenshot(argv[2], shot)) {
        return 1;
    }
    if (shot.width != width || shot.height != height) {
        std::fprintf(stderr, "%s: %d x %d, not a mode 13h frame\n", argv[2], shot.width,
                     shot.height);
        return 1;
    }
    std::size_t differing = 0;
    std::size_t first = 0;
    bool colours_match = true;
    for (std::size_t i = 0; i < pixel_bytes; ++i) {
        if (shot.pixels[i] != moment[i]) {
            first = differing++ == 0 ? i : first;
            continue;
        }
        const int index = moment[i];
        const auto& got = shot.palette.at(static_cast<std::size_t>(index));
        const std::uint8_t* dac = &moment[pixel_bytes + 3 * index];
        if (got.red != widened(dac[0]) || got.green != widened(dac[1]) ||
            got.blue != widened(dac[2])) {
            if (colours_match) {
                std::printf("colour %d: DOSBox %d,%d,%d, the DAC %d,%d,%d\n", index, got.red,
                            got.green, got.blue, dac[0], dac[1], dac[2]);
            }
            colours_match = false;
        }
    }
    if (differing != 0) {
        std::printf("%zu pixels differ, the first at x %zu, y %zu: DOSBox %d, the PC %d\n",
                    differing, first % width, first / width, shot.pixels[first], moment[first]);
    }
    return differing == 0 && colours_match ? 0 : 1;
}
