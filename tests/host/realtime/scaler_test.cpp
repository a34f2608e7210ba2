// The window's scaler against the plain definition of its scaling: every output pixel the mix,
// across then down, of the source pixels it covers by how much it covers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "host/realtime/scaler.h"
#include "host/realtime/scaling.h"

namespace {

struct Tap {
    int first, second;
    std::uint32_t weight;
};

// One axis: an output pixel at least as small as a source pixel takes the one or two source
// pixels it covers, weighted by how much of it each covers; a larger one (a window smaller than
// the picture) mixes the two source pixels nearest its centre.
Tap tap_at(int o, int source_size, int output_size) {
    if (output_size >= source_size) {
        const double begin = static_cast<double>(o) * source_size / output_size;
        const double end = static_cast<double>(o + 1) * source_size / output_size;
        const int first = static_cast<int>(std::floor(begin));
        const double in_second = end - (first + 1);
        const long weight = in_second <= 0 ? 0 : std::lround(256 * in_second / (end - begin));
        if (weight == 0) {
            return {first, first, 0};
        }
        return weight == 256 ? Tap{first + 1, first + 1, 0}
                             : Tap{first, first + 1, static_cast<std::uint32_t>(weight)};
    }
    // The centre of output pixel o on the picture, in 1/256 of a pixel.
    const std::int64_t centre = (static_cast<std::int64_t>(2 * o + 1) * source_size * 256) /
                                    (2 * static_cast<std::int64_t>(output_size)) -
                                128;
    const std::int64_t clamped = std::clamp<std::int64_t>(centre, 0, (source_size - 1) * 256);
    const int first = static_cast<int>(clamped / 256);
    const int second = std::min(first + 1, source_size - 1);
    return {first, second, first == second ? 0u : static_cast<std::uint32_t>(clamped % 256)};
}

struct Case {
    int picture_width, picture_height, window_width, window_height;
};

class ScalerMatchesItsDefinition : public testing::TestWithParam<Case> {};

// The fast paths (whole-number widening, rows mixed before widening, repeated rows scaled once,
// several channels mixed at a time) must give the same pixels exactly, in both picture sizes and
// in windows of several shapes.
TEST_P(ScalerMatchesItsDefinition, PixelForPixel) {
    const Case c = GetParam();
    std::mt19937 random(7);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(c.picture_width) *
                                       c.picture_height);
    // Rows repeat the row above about half the time, as most of text mode's rows do, so that
    // both the repeated and the fresh rows' paths are taken.
    for (int row = 0; row < c.picture_height; ++row) {
        auto* here = picture.data() + static_cast<std::size_t>(row) * c.picture_width;
        const bool repeat = row > 0 && (random() & 1) != 0;
        for (int column = 0; column < c.picture_width; ++column) {
            here[column] = repeat ? here[column - c.picture_width] : random() & 0xFFFFFF;
        }
    }
    const host::Layout layout = host::layout_picture(c.window_width, c.window_height);
    const int pitch = layout.width + 3;  // rows apart by more than their width, as in a window
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * layout.height, 0xDEADBEEF);
    host::Scaler scaler;
    scaler.configure(c.picture_width, c.picture_height, layout);
    ASSERT_TRUE(scaler.configured_for(c.picture_width, c.picture_height, layout));
    scaler.scale(picture.data(), out.data(), pitch);

    const auto at = [&](int row, int column) {
        return picture[static_cast<std::size_t>(row) * c.picture_width + column];
    };
    for (int y = 0; y < layout.height; ++y) {
        const Tap down = tap_at(y, c.picture_height, layout.height);
        for (int x = 0; x < layout.width; ++x) {
            const Tap across = tap_at(x, c.picture_width, layout.width);
            const std::uint32_t top = host::blend(at(down.first, across.first),
                                                  at(down.first, across.second), across.weight);
            const std::uint32_t bottom = host::blend(at(down.second, across.first),
                                                     at(down.second, across.second), across.weight);
            ASSERT_EQ(out[static_cast<std::size_t>(y) * pitch + x],
                      host::blend(top, bottom, down.weight))
                << "at (" << x << ", " << y << ")";
        }
        // The pixels past the rectangle's width are the window's, not the scaler's.
        ASSERT_EQ(out[static_cast<std::size_t>(y) * pitch + layout.width], 0xDEADBEEF);
    }
}

// A new picture drawn over the last one from the parts of its rows that changed must give the
// same window as drawing it whole, and the rectangles returned must hold every pixel that
// changed on the way.
TEST_P(ScalerMatchesItsDefinition, DrawingOnlyTheChangedPartsGivesTheWholePicture) {
    const Case c = GetParam();
    std::mt19937 random(11);
    const auto size = static_cast<std::size_t>(c.picture_width) * c.picture_height;
    std::vector<std::uint32_t> before(size);
    for (auto& pixel : before) {
        pixel = random() & 0xFFFFFF;
    }
    // Blocks of new colour, one touching the picture's right edge, and one row repeated.
    std::vector<std::uint32_t> after = before;
    struct Block {
        int x, y, width, height;
    };
    const Block blocks[] = {{c.picture_width / 3, c.picture_height / 4, 7, 9},
                            {c.picture_width - 5, c.picture_height / 2, 5, 3},
                            {0, c.picture_height - 2, 1, 2}};
    for (const Block& block : blocks) {
        for (int y = block.y; y < block.y + block.height; ++y) {
            for (int x = block.x; x < block.x + block.width; ++x) {
                after[static_cast<std::size_t>(y) * c.picture_width + x] = random() & 0xFFFFFF;
            }
        }
    }
    std::copy_n(&after[static_cast<std::size_t>(c.picture_height / 4) * c.picture_width],
                c.picture_width,
                &after[static_cast<std::size_t>(c.picture_height / 4 + 1) * c.picture_width]);
    std::vector<host::Scaler::Span> changed(static_cast<std::size_t>(c.picture_height));
    for (int y = 0; y < c.picture_height; ++y) {
        const auto row = static_cast<std::size_t>(y) * c.picture_width;
        int begin = 0, end = c.picture_width;
        while (begin < end && after[row + begin] == before[row + begin]) {
            ++begin;
        }
        while (end > begin && after[row + end - 1] == before[row + end - 1]) {
            --end;
        }
        changed[y] = {begin, end};
    }

    const host::Layout layout = host::layout_picture(c.window_width, c.window_height);
    const auto out_size = static_cast<std::size_t>(layout.width) * layout.height;
    host::Scaler scaler;
    scaler.configure(c.picture_width, c.picture_height, layout);
    std::vector<std::uint32_t> whole(out_size), drawn_over(out_size);
    scaler.scale(after.data(), whole.data(), layout.width);
    scaler.scale(before.data(), drawn_over.data(), layout.width);
    const std::vector<std::uint32_t> old_window = drawn_over;
    const auto rects = scaler.scale_changed(after.data(), changed, drawn_over.data(), layout.width);
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            const auto i = static_cast<std::size_t>(y) * layout.width + x;
            ASSERT_EQ(drawn_over[i], whole[i]) << "at (" << x << ", " << y << ")";
            if (old_window[i] != whole[i]) {
                const bool inside = std::any_of(rects.begin(), rects.end(), [&](const auto& r) {
                    return y >= r.top && y < r.bottom && x >= r.columns.begin && x < r.columns.end;
                });
                ASSERT_TRUE(inside) << "changed pixel (" << x << ", " << y << ") not reported";
            }
        }
    }
}

// Which rows repeat the one above is kept from picture to picture where nothing changed: a row
// whose neighbour above changes must be compared again, both when it comes to repeat that row
// and when it stops repeating it.
TEST_P(ScalerMatchesItsDefinition, ARowThatStartsOrStopsRepeatingTheOneAboveIsDrawnAsItIs) {
    const Case c = GetParam();
    std::mt19937 random(5);
    const auto width = static_cast<std::size_t>(c.picture_width);
    std::vector<std::uint32_t> first(width * c.picture_height);
    for (auto& pixel : first) {
        pixel = random() & 0xFFFFFF;
    }
    // Row k - 1 with row k's pixels, then its own, and so on; only row k - 1 changes each time.
    const int k = c.picture_height / 3;
    std::vector<std::uint32_t> second = first;
    std::copy_n(&first[k * width], width, &second[(k - 1) * width]);
    std::vector<host::Scaler::Span> changed(static_cast<std::size_t>(c.picture_height));
    changed[k - 1] = {0, c.picture_width};

    const host::Layout layout = host::layout_picture(c.window_width, c.window_height);
    const auto out_size = static_cast<std::size_t>(layout.width) * layout.height;
    host::Scaler scaler;
    scaler.configure(c.picture_width, c.picture_height, layout);
    std::vector<std::uint32_t> window(out_size);
    scaler.scale(second.data(), window.data(), layout.width);
    for (const auto* picture : {&first, &second, &first}) {
        scaler.scale_changed(picture->data(), changed, window.data(), layout.width);
        host::Scaler fresh;
        fresh.configure(c.picture_width, c.picture_height, layout);
        std::vector<std::uint32_t> whole(out_size);
        fresh.scale(picture->data(), whole.data(), layout.width);
        ASSERT_EQ(window, whole) << (picture == &first ? "back to the first" : "the second");
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowShapes, ScalerMatchesItsDefinition,
    testing::Values(Case{320, 200, 960, 720},    // mode 13h, the default window: widened by 3
                    Case{320, 200, 1280, 960},   // widened by 4
                    Case{320, 200, 640, 480},    // widened by 2
                    Case{320, 200, 320, 240},    // the smallest window: not widened
                    Case{320, 200, 1920, 1080},  // fullscreen: 4.5 across, mixed
                    Case{320, 200, 1003, 701},   // an odd size, letterboxed
                    Case{720, 400, 960, 720},    // text mode, the default window
                    Case{720, 400, 1280, 960},   // text mode on a 1080p screen
                    Case{720, 400, 1440, 1080},  // text mode widened by 2 then not mixed
                    Case{720, 400, 320, 240}));  // text mode smaller than itself

}  // namespace
