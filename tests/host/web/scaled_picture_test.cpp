// The page's live canvas: the picture scaled by the window program's scaler, handed over as the
// rectangles that changed. A canvas that takes only those rectangles must end up with the
// picture scaled whole, opaque, in the canvas's byte order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "host/realtime/scaler.h"
#include "host/web/scaled_picture.h"

namespace {

TEST(CanvasRgba, BytesAreRedGreenBlueOpaque) {
    for (const std::uint32_t xrgb : {0x000000u, 0x123456u, 0xFF0080u, 0x00FF00u, 0xFFFFFFu}) {
        const std::uint32_t word = host::canvas_rgba(xrgb);
        unsigned char bytes[4];
        std::memcpy(bytes, &word, sizeof bytes);
        EXPECT_EQ(bytes[0], xrgb >> 16 & 0xFF) << std::hex << xrgb;
        EXPECT_EQ(bytes[1], xrgb >> 8 & 0xFF) << std::hex << xrgb;
        EXPECT_EQ(bytes[2], xrgb & 0xFF) << std::hex << xrgb;
        EXPECT_EQ(bytes[3], 0xFF) << std::hex << xrgb;
    }
}

std::vector<std::uint32_t> scaled_whole(const std::vector<std::uint32_t>& picture, int width,
                                        int height, const host::Layout& layout) {
    host::Scaler scaler;
    scaler.configure(width, height, layout);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(layout.width) * layout.height);
    scaler.scale(picture.data(), out.data(), layout.width);
    for (std::uint32_t& pixel : out) {
        pixel |= 0xFF000000;
    }
    return out;
}

// A browser's canvas: it keeps what it was given, and takes each rectangle put on it.
struct FakeCanvas {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    void put(const std::uint32_t* from, int from_width, int from_height,
             std::span<const int> rects) {
        if (from_width != width || from_height != height) {
            width = from_width;
            height = from_height;
            pixels.assign(static_cast<std::size_t>(width) * height, 0);  // cleared, as resized
        }
        ASSERT_EQ(rects.size() % 4, 0u);
        for (std::size_t i = 0; i < rects.size(); i += 4) {
            const int x = rects[i], y = rects[i + 1], w = rects[i + 2], h = rects[i + 3];
            ASSERT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= width && y + h <= height)
                << x << "," << y << " " << w << "x" << h << " in " << width << "x" << height;
            for (int row = y; row < y + h; ++row) {
                const std::size_t at = static_cast<std::size_t>(row) * width + x;
                std::copy(from + at, from + at + w, pixels.begin() + static_cast<long>(at));
            }
        }
    }
};

TEST(ScaledPicture, TheChangedRectanglesRebuildTheWholePicture) {
    struct Size {
        int width, height;    // the picture's
        host::Layout layout;  // where it is shown
    };
    // The show at 3x across and 3.6x down, at a size that blends across too, smaller than the
    // picture, and the end screen's text mode at its own size and at a phone's.
    for (const Size size : {Size{320, 200, {0, 0, 960, 720}}, Size{320, 200, {0, 0, 800, 600}},
                            Size{320, 200, {0, 0, 213, 160}}, Size{720, 400, {0, 0, 720, 540}},
                            Size{720, 400, {0, 0, 390, 292}}}) {
        const int width = size.width, height = size.height;
        std::mt19937 random(static_cast<unsigned>(width * 7 + size.layout.width));
        std::vector<std::uint32_t> picture(static_cast<std::size_t>(width) * height);
        for (std::uint32_t& pixel : picture) {
            pixel = host::canvas_rgba(random() % 4 * 0x405060u);
        }
        host::ScaledPicture scaled;
        FakeCanvas canvas;
        for (int step = 0; step < 40; ++step) {
            // A band of changed rows (a few pixels each, or whole rows), and now and then none.
            const int top = static_cast<int>(random() % height);
            const int rows = step % 5 == 4 ? 0 : 1 + static_cast<int>(random() % 40);
            for (int y = top; y < std::min(height, top + rows); ++y) {
                const int changes = step % 3 == 0 ? width : 1 + static_cast<int>(random() % 6);
                for (int i = 0; i < changes; ++i) {
                    const int x = step % 3 == 0 ? i : static_cast<int>(random() % width);
                    picture[static_cast<std::size_t>(y) * width + x] =
                        host::canvas_rgba(random() & 0xFFFFFF);
                }
            }
            if (step == 20) {
                scaled.forget();  // the canvas was given the picture at its own size meanwhile
                canvas.width = 0;
            }
            // The stage resized from step 30 on.
            const host::Layout shown = step < 30 ? size.layout : host::Layout{0, 0, 640, 480};
            const std::span<const int> rects = scaled.update(picture, width, height, shown);
            if (rows == 0 && step != 0 && step != 20 && step != 30) {
                EXPECT_TRUE(rects.empty()) << "nothing changed, step " << step;
            }
            canvas.put(scaled.pixels(), shown.width, shown.height, rects);
            ASSERT_TRUE(canvas.pixels == scaled_whole(picture, width, height, shown))
                << width << "x" << height << " shown at " << shown.width << "x" << shown.height
                << ", step " << step;
        }
    }
}

}  // namespace
