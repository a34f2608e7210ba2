// A DOSBox screenshot as DOSBox writes it for the VGA's modes: 8-bit colour indices and their
// palette, read as they are stored.
#pragma once

#include <png.h>

#include <cstdint>
#include <vector>

namespace dos_test {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row after row
    std::vector<png_color> palette;    // 256 entries
};

// False, with the reason on standard error, unless the file is an 8-bit palette PNG.
bool read_screenshot(const char* path, Screenshot& shot);

}  // namespace dos_test
