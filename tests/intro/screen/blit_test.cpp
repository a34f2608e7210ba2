// The blitters place images by byte offset and never clip; colour 0 is transparent only in
// block images.
#include <gtest/gtest.h>

#include <span>

#include <cstring>
#include <vector>

#include "intro/screen/blit.h"
#include "tools/same_elements.h"
#include "tools/test_machine.h"

namespace {

using testing_support::TestMachine;

// Draws small hand-made images into a test machine's buffers and compares the pixels with
// positions worked out as y * 320 + x. block_image() makes the one-coloured images for blit_keyed:
// a width byte, a 0, the pixel count in two bytes, low byte first, then the pixels. For 16 by 16
// the count is 256, stored as 0 and 1. The images for blit_spans are written out byte by byte in
// the cases.
std::vector<std::uint8_t> block_image(int width, int rows, std::uint8_t colour) {
    std::vector<std::uint8_t> image(4 + static_cast<std::size_t>(width * rows), colour);
    image[0] = static_cast<std::uint8_t>(width);
    image[1] = 0;
    image[2] = static_cast<std::uint8_t>(width * rows);
    image[3] = static_cast<std::uint8_t>((width * rows) >> 8);
    return image;
}

// The first row starts at offset 10 * 320 + 316 = 3516 and ends before 3532. Row 11 starts at
// 3520, so 4 pixels land in row 10 and 12 in row 11.
TEST(BlitKeyed, RowsPastTheRightEdgeGoOnInTheNextRow) {
    TestMachine pc;
    const auto buffer = pc.make_buffer();
    const auto tile = block_image(16, 2, 5);
    intro::blit_keyed(316, 10, buffer, tile.data());
    const std::uint8_t* p = pc.pixels(buffer);
    for (int x = 316; x < 320; ++x) {
        EXPECT_EQ(p[10 * 320 + x], 5) << x;
    }
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(p[11 * 320 + x], 5) << x;  // the last 12 pixels of the first row
    }
    // The image's second row only starts at column 316, so this pixel keeps the 0 the new buffer
    // came with.
    EXPECT_EQ(p[11 * 320 + 12], 0);
}

// Both calls start at the same offset: 40 * 320 + 320 = 41 * 320 = 13120.
TEST(BlitKeyed, ColumnThreeHundredTwentyIsColumnZeroOfTheNextRow) {
    TestMachine pc;
    const auto a = pc.make_buffer();
    const auto b = pc.make_buffer();
    const auto tile = block_image(16, 16, 7);
    intro::blit_keyed(320, 40, a, tile.data());
    intro::blit_keyed(0, 41, b, tile.data());
    EXPECT_TRUE(testing_support::same_elements(std::span(pc.pixels(a), 64000),
                                               std::span(pc.pixels(b), 64000)));
}

TEST(BlitKeyed, ColourZeroLeavesTheDestination) {
    TestMachine pc;
    const auto buffer = pc.make_buffer();
    pc.pixels(buffer)[0] = 9;
    const std::vector<std::uint8_t> image = {2, 0, 2, 0, 0, 3};
    intro::blit_keyed(0, 0, buffer, image.data());
    EXPECT_EQ(pc.pixels(buffer)[0], 9);
    EXPECT_EQ(pc.pixels(buffer)[1], 3);
}

struct SpanCase {
    const char* name;
    std::vector<std::uint8_t> image;
    std::vector<std::pair<int, std::uint8_t>> expected;  // offset, colour; all else stays 0xEE
};

class BlitSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(BlitSpans, DrawsExactlyItsRuns) {
    TestMachine pc;
    const auto buffer = pc.make_buffer();
    std::uint8_t* p = pc.pixels(buffer);
    // No case draws 0xEE, so a pixel drawn in colour 0 can be told from one left alone.
    std::memset(p, 0xEE, 64000);
    intro::blit_spans(10, 1, buffer, GetParam().image.data());
    std::vector<std::uint8_t> want(64000, 0xEE);
    for (const auto& [offset, colour] : GetParam().expected) {
        want[static_cast<std::size_t>(320 + 10 + offset)] = colour;
    }
    EXPECT_TRUE(testing_support::same_elements(want, std::span(p, want.size())));
}

// An image is a 16-bit count, low byte first, then that many parts, by turns a 16-bit skip and a
// run with its length and colours. {4, 0, 1, 0, 1, 0, 6, 0, 0, 1, 0, 7} has four parts: skip 1,
// one pixel of 6, skip 0, one pixel of 7, so offsets 1 and 2 are drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlitSpans,
    ::testing::Values(
        SpanCase{"CountZeroDrawsNothing", {0, 0}, {}},
        SpanCase{"CountOneOnlySkips", {1, 0, 5, 0}, {}},
        SpanCase{"SkipZeroFirst", {2, 0, 0, 0, 2, 0, 4, 4}, {{0, 4}, {1, 4}}},
        SpanCase{"SkipZeroBetweenRuns", {4, 0, 1, 0, 1, 0, 6, 0, 0, 1, 0, 7}, {{1, 6}, {2, 7}}},
        SpanCase{"ColourZeroInARunIsDrawn", {2, 0, 0, 0, 3, 0, 1, 0, 2}, {{0, 1}, {1, 0}, {2, 2}}},
        SpanCase{"RunCrossingTheRowEndWraps",
                 {2, 0, 0x36, 0x01, 2, 0, 3, 3},  // skip 310 from column 10: column 320
                 {{310, 3}, {311, 3}}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
