// dos_frame_match MOMENT.bin SCREENSHOT.png: a DOSBox screenshot of a mode 13h frame against the
// emulated PC's screen memory and DAC (as dos_moments_dump writes them). The pixels must be the
// same colour indices, and every colour shown the same DAC colour, widened from 6 to 8 bits as
// DOSBox widens it. Exits 0 when both hold.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int width = 320;
constexpr int height = 200;
constexpr std::size_t pixel_bytes = width * height;

// DOSBox repeats the top two bits in the two new low ones.
int widened(int six_bits) {
    return (six_bits << 2) | (six_bits >> 4);
}

struct Screenshot {
    std::vector<std::uint8_t> pixels;
    std::vector<png_color> palette;
};

// The file's own indices and palette, as DOSBox wrote them.
bool read_png(const char* path, Screenshot& shot) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "%s: cannot be opened\n", path);
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_colorp colours = nullptr;
        int colour_count = 0;
        if (png_get_image_width(png, info) == width && png_get_image_height(png, info) == height &&
            png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
            png_get_bit_depth(png, info) == 8 &&
            png_get_PLTE(png, info, &colours, &colour_count) != 0) {
            shot.palette.assign(colours, colours + colour_count);
            shot.palette.resize(256, png_color{0, 0, 0});
            shot.pixels.resize(pixel_bytes);
            for (int y = 0; y < height; ++y) {
                png_read_row(png, &shot.pixels[static_cast<std::size_t>(y) * width], nullptr);
            }
            ok = true;
        } else {
            std::fprintf(stderr, "%s: not a 320 x 200 frame of 8-bit colour indices\n", path);
        }
    } else {
        std::fprintf(stderr, "%s: not a readable PNG file\n", path);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dos_frame_match MOMENT.bin SCREENSHOT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> moment((std::istreambuf_iterator<char>(in)), {});
    Screenshot shot;
    if (moment.size() != pixel_bytes + 768 || !read_png(argv[2], shot)) {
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
        const png_color& got = shot.palette.at(static_cast<std::size_t>(index));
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
