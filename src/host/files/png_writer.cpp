/*
 * Turns a picture into a complete PNG in memory, then hands the bytes to the file writer in one
 * call. Both write_png overloads reduce their input to an Image, either palette indices or packed
 * RGB, and pass it to write_image. That function owns the libpng state and the output vector,
 * while encode drives libpng, whose output comes back through append_bytes. An encoding error
 * therefore returns a Failure before the path is touched.
 */
#include "host/files/png_writer.h"

#include <png.h>

#include <new>
#include <vector>

#include "pc/scanout.h"
#include "system/output_file.h"

namespace host {

namespace {

// libpng's state, released however encoding ends.
struct PngEncoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Also runs when creation failed halfway: libpng skips a null png or info pointer.
    ~PngEncoder() { png_destroy_write_struct(&png, &info); }
};

// libpng calls this for each piece of the file; the pieces gather in memory.
extern "C" void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        appended = false;  // no exception may cross libpng's own frames
    }
    // Raised only after the catch block has ended, because png_error leaves by longjmp, which must
    // not jump out of an active exception handler.
    if (!appended) {
        png_error(png, "out of memory");
    }
}

// Passed because libpng replaces a null flush function with its own, which would treat the vector
// pointer as a FILE.
extern "C" void flush_nothing(png_structp) {}

// An image to encode: `rows` of palette indices (with `palette`) or of red-green-blue triples.
struct Image {
    int width, height;
    const png_color* palette;  // null: RGB
    std::vector<std::uint8_t> rows;
};

std::vector<std::uint8_t> rgb_rows(const std::vector<std::uint32_t>& xrgb) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(xrgb.size() * 3);
    // 0x00123456 becomes the bytes 12h, 34h, 56h; the top byte is dropped.
    for (const std::uint32_t pixel : xrgb) {
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    return rgb;
}

// No object with a destructor may live in this function: libpng reports errors by longjmp.
bool encode(PngEncoder& out, const Image& image, std::vector<std::uint8_t>& file) {
    // A png_error in a call below lands here a second time with a nonzero value; the caller's
    // objects are still intact and are destroyed normally.
    if (setjmp(png_jmpbuf(out.png))) {
        return false;
    }
    png_set_write_fn(out.png, &file, append_bytes, flush_nothing);
    png_set_compression_level(out.png, 6);
    png_set_IHDR(out.png, out.info, image.width, image.height, 8,
                 image.palette != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.palette != nullptr) {
        png_set_PLTE(out.png, out.info, image.palette, 256);
    }
    png_write_info(out.png, out.info);
    // Bytes per row follow from the data: 320 x 200 gives 64000 / 200 = 320 for indices and 192000
    // / 200 = 960 for RGB. A height of 0 never gets here, as png_set_IHDR rejects it.
    const std::size_t stride = image.rows.size() / static_cast<std::size_t>(image.height);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(out.png, image.rows.data() + static_cast<std::size_t>(y) * stride);
    }
    png_write_end(out.png, out.info);
    return true;
}

sys::Status write_image(const std::string& path, const Image& image) {
    std::vector<std::uint8_t> file;
    PngEncoder encoder;
    encoder.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // Stays null if either creation fails, so one test below covers both.
    encoder.info = encoder.png != nullptr ? png_create_info_struct(encoder.png) : nullptr;
    if (encoder.info == nullptr || !encode(encoder, image, file)) {
        return sys::Failure{path + ": the picture cannot be encoded"};
    }
    return sys::write_file(path, file);
}

}  // namespace

// DAC indices in mode 13h, red-green-blue triples in text mode.
sys::Status write_png(const std::string& path, const pc::Picture& picture) {
    const int width = pc::picture_width(picture);
    const int height = pc::picture_height(picture);
    if (picture.kind == pc::Picture::Kind::graphics) {
        // Image keeps only a pointer to this array, which outlives the write_image call.
        png_color palette[256];
        for (int i = 0; i < 256; ++i) {
            palette[i] = {pc::widen_6_to_8(picture.dac[i].red),
                          pc::widen_6_to_8(picture.dac[i].green),
                          pc::widen_6_to_8(picture.dac[i].blue)};
        }
        return write_image(
            path, {width, height, palette,
                   std::vector<std::uint8_t>(picture.pixels.begin(), picture.pixels.end())});
    }
    std::vector<std::uint32_t> xrgb(static_cast<std::size_t>(width) * height);
    pc::render_xrgb(picture, xrgb);
    return write_image(path, {width, height, nullptr, rgb_rows(xrgb)});
}

sys::Status write_png(const std::string& path, const std::vector<std::uint32_t>& pixels, int width,
                      int height) {
    return write_image(path, {width, height, nullptr, rgb_rows(pixels)});
}

}  // namespace host
