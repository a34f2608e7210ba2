/*
 * Reads a PNG with libpng's row-by-row calls into the caller's Screenshot, keeping the stored
 * colour indices instead of converting them to RGB. A libpng error while decoding jumps back to
 * the setjmp, so good and failed decodes share the clean-up at the end.
 */
#include "screenshot.h"

#include <csetjmp>
#include <cstdio>

namespace dos_test {

bool read_screenshot(const char* path, Screenshot& shot) {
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
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
            png_get_bit_depth(png, info) == 8 &&
            png_get_PLTE(png, info, &colours, &colour_count) != 0) {
            shot.width = static_cast<int>(png_get_image_width(png, info));
            shot.height = static_cast<int>(png_get_image_height(png, info));
            // libpng owns the PLTE array and frees it with the read structures, so the colours are
            // copied out here.
            shot.palette.assign(colours, colours + colour_count);
            // Filling up with black lets any 8-bit index look up a colour: a 16-entry palette
            // gains 240 entries.
            shot.palette.resize(256, png_color{0, 0, 0});
            shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
            for (int y = 0; y < shot.height; ++y) {
                png_read_row(png, &shot.pixels[static_cast<std::size_t>(y) * shot.width], nullptr);
            }
            ok = true;
        } else {
            std::fprintf(stderr, "%s: not a picture of 8-bit colour indices\n", path);
        }
    } else {
        std::fprintf(stderr, "%s: not a readable PNG file\n", path);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok;
}

}  // namespace dos_test
