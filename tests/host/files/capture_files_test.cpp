// The capture's files read back as a reader of PNG and WAV sees them: mode 13h indexed with the
// DAC's colours widened to 8 bits, text mode as RGB, and a WAV header that names its samples.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/files/png_writer.h"
#include "host/files/wav_writer.h"
#include "pc/scanout.h"

namespace {

// The colour type starts at -1, which is none of libpng's types, so a failed read cannot pass for
// a picture.
struct DecodedPng {
    int width = 0, height = 0, colour_type = -1;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> pixels;  // rows one after the other, as stored
};

// Gives a default DecodedPng when the file cannot be opened or decoded, so the caller's checks on
// size and colour type fail instead of the helper reporting anything itself.
DecodedPng read_png(const std::string& path) {
    DecodedPng out;
    // The deleter closes the file on each way out, the return after a libpng error included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        return out;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first called; a libpng error in the calls below comes back here with
    // another value. Whatever was decoded by then is dropped for an empty result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return DecodedPng{};
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.colour_type = png_get_color_type(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    // An RGB picture without a PLTE chunk leaves the palette empty.
    if (png_get_PLTE(png, info, &palette, &entries) != 0) {
        out.palette.assign(palette, palette + entries);
    }
    // The row length in bytes depends on the format: 320 for a 320-pixel row of 8-bit indices,
    // 2160 for 720 pixels of 8-bit RGB.
    const std::size_t stride = png_get_rowbytes(png, info);
    out.pixels.resize(stride * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        png_read_row(png, out.pixels.data() + stride * static_cast<std::size_t>(y), nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

std::string temp_path(const std::string& name) {
    return (std::filesystem::path(testing::TempDir()) / name).string();
}

TEST(CaptureFiles, AGraphicsFrameIsIndexedWithTheDacsColours) {
    pc::Picture picture;
    picture.kind = pc::Picture::Kind::graphics;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // As 7 is odd, each run of 256 pixels holds all 256 indices. A row of 320 is no multiple
        // of 256, so the second row starts at 320 * 7 % 256 = 192 and a shifted or repeated row
        // shows.
        picture.pixels[i] = static_cast<std::uint8_t>(i * 7 % 256);
    }
    for (int i = 0; i < 256; ++i) {
        // Each channel stays within the DAC's 0..63 but follows its own pattern, so swapped
        // channels are noticed: entry 70 is red 6, green 57, blue 17.
        picture.dac[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(63 - i % 64),
                          static_cast<std::uint8_t>(i / 4)};
    }
    const std::string path = temp_path("graphics.png");
    ASSERT_TRUE(host::write_png(path, picture).ok());
    const DecodedPng png = read_png(path);
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 200);
    EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
    // Fatal on failure, because the loop below indexes all 256 entries.
    ASSERT_EQ(png.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(png.palette[i].red, pc::widen_6_to_8(picture.dac[i].red)) << i;
        EXPECT_EQ(png.palette[i].green, pc::widen_6_to_8(picture.dac[i].green)) << i;
        EXPECT_EQ(png.palette[i].blue, pc::widen_6_to_8(picture.dac[i].blue)) << i;
    }
    // With both ends given, std::equal compares the lengths too.
    EXPECT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), picture.pixels.begin(),
                           picture.pixels.end()));
}

TEST(CaptureFiles, ATextFrameIsRgbAsTheScanOutDrawsIt) {
    pc::Picture picture;  // text mode: characters and colours of their own
    // Cells are pairs of a character and its attribute. Cell 300 gets character 300 % 256 = 44 and
    // attribute 3900 % 128 = 60; staying under 128 keeps the attribute's top bit clear.
    for (std::size_t i = 0; i < picture.cells.size(); i += 2) {
        picture.cells[i] = static_cast<std::uint8_t>(i / 2 % 256);
        picture.cells[i + 1] = static_cast<std::uint8_t>(i / 2 * 13 % 128);
    }
    for (int i = 0; i < 16; ++i) {
        picture.text_colours[i] = {static_cast<std::uint8_t>(i * 4), 21,
                                   static_cast<std::uint8_t>(63 - i)};
    }
    std::vector<std::uint32_t> xrgb(pc::text_width * pc::text_height);
    // The expected pixels come from the scan-out's own renderer, so this test holds the PNG to
    // what that draws and does not judge the glyphs themselves.
    pc::render_xrgb(picture, xrgb);
    const std::string path = temp_path("text.png");
    ASSERT_TRUE(host::write_png(path, picture).ok());
    const DecodedPng png = read_png(path);
    EXPECT_EQ(png.width, 720);
    EXPECT_EQ(png.height, 400);
    EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_RGB);
    ASSERT_EQ(png.pixels.size(), xrgb.size() * 3);
    // One past the last pixel stands for no difference. The loop stops at the first mismatch, so a
    // broken picture gives one message with a position, not up to 288,000 of them.
    std::size_t first_difference = xrgb.size();
    for (std::size_t i = 0; i < xrgb.size() && first_difference == xrgb.size(); ++i) {
        // Packs the three stored bytes as 00RRGGBB, the layout that the renderer's pixels are
        // compared in.
        const std::uint32_t read = std::uint32_t{png.pixels[3 * i]} << 16 |
                                   std::uint32_t{png.pixels[3 * i + 1]} << 8 |
                                   png.pixels[3 * i + 2];
        if (read != xrgb[i]) {
            first_difference = i;
        }
    }
    EXPECT_EQ(first_difference, xrgb.size())
        << "pixel (" << first_difference % 720 << ", " << first_difference / 720 << ") differs";
}

std::vector<std::uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Needs four bytes from the given offset on. The top byte is made unsigned before its shift, as a
// value of 80h or more would otherwise reach the sign bit of an int.
std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(CaptureFiles, AWavHeaderNamesItsFormatAndItsSamples) {
    const std::string path = temp_path("sound.wav");
    auto wav = host::WavWriter::open(path, 49'716);
    ASSERT_TRUE(wav.ok()) << wav.reason();
    // More than the writer holds back at once, in pieces of odd sizes.
    std::vector<std::int16_t> samples(100'003);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast keeps the low 16 bits, so the ramp starts at -32768, climbs by 37 and wraps
        // around; over 100,003 samples it takes every 16-bit value.
        samples[i] = static_cast<std::int16_t>(i * 37 - 32768);
    }
    ASSERT_TRUE(wav->add(std::span(samples).first(77)).ok());
    ASSERT_TRUE(wav->add(std::span(samples).subspan(77)).ok());
    // The file is read back only after finish(), when the writer has been told that no more
    // samples come.
    ASSERT_TRUE(wav->finish().ok());

    const std::vector<std::uint8_t> bytes = read_bytes(path);
    // A 44-byte header and 200,006 bytes of samples make 200,050, so the RIFF size below must be
    // 200,042. A wrong length ends the test before the fixed offsets are read.
    ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 16), 16u);             // the format chunk's size
    // Two neighbouring 16-bit fields are read as one number, the first in the low half: format 1
    // and 1 channel give 65,537.
    EXPECT_EQ(le32(bytes, 20), 1u | 1u << 16);   // PCM, mono
    EXPECT_EQ(le32(bytes, 24), 49'716u);         // samples a second
    EXPECT_EQ(le32(bytes, 28), 2u * 49'716);     // bytes a second
    EXPECT_EQ(le32(bytes, 32), 2u | 16u << 16);  // 2 bytes a sample, 16 bits
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(le32(bytes, 40), samples.size() * 2);
    // A step of 997 compares 101 samples spread over the whole file, on both sides of the split
    // between the two add() calls.
    for (std::size_t i = 0; i < samples.size(); i += 997) {
        EXPECT_EQ(static_cast<std::int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8), samples[i])
            << i;
    }
}

}  // namespace
