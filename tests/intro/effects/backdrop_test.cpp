// The finished backdrop buffer, byte for byte: the chequer, the strip that the last tile
// column wraps into, and the bottom rows that stay empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "intro/effects/backdrop.h"
#include "intro/screen/screen.h"
#include "tools/test_machine.h"

namespace {

constexpr int width = 320;

// What the buffer holds at row r, column c once the chequer is drawn into a cleared buffer.
int expected_colour(int r, int c) {
    if (c >= 4) {
        return r <= 191 ? 16 + ((((c - 4) >> 3) ^ (r >> 3)) & 1) : 0;
    }
    return r >= 1 && r <= 192 ? 16 + ((1 ^ ((r - 1) >> 3)) & 1) : 0;
}

class Backdrop : public testing::Test {
  protected:
    void SetUp() override { intro::backdrop_buffer = pc.make_buffer(); }
    std::uint8_t* pixels() { return pc.pixels(intro::backdrop_buffer); }

    testing_support::TestMachine pc;
};

TEST_F(Backdrop, MatchesTheRegionTable) {
    intro::clear_buffer(intro::backdrop_buffer);
    intro::draw_backdrop();
    int counts[256] = {};
    for (int r = 0; r < 200; ++r) {
        for (int c = 0; c < width; ++c) {
            const int colour = pixels()[r * width + c];
            ASSERT_EQ(colour, expected_colour(r, c)) << "row " << r << ", column " << c;
            ++counts[colour];
        }
    }
    EXPECT_EQ(counts[16], 30'720);
    EXPECT_EQ(counts[17], 30'720);
    EXPECT_EQ(counts[0], 2'560);
}

TEST_F(Backdrop, EdgeCases) {
    intro::clear_buffer(intro::backdrop_buffer);
    intro::draw_backdrop();
    struct Span {
        int row, first_column, last_column, colour;
    };
    const Span spans[] = {
        {0, 0, 3, 0},  {1, 0, 3, 17},   {8, 0, 3, 17},    {8, 4, 11, 17},   {8, 12, 19, 16},
        {9, 0, 3, 16}, {192, 0, 3, 16}, {192, 4, 319, 0}, {199, 0, 319, 0},
    };
    for (const Span& span : spans) {
        for (int c = span.first_column; c <= span.last_column; ++c) {
            EXPECT_EQ(pixels()[span.row * width + c], span.colour)
                << "row " << span.row << ", column " << c;
        }
    }
}

TEST_F(Backdrop, WritesNothingPastRow192Column3) {
    // A buffer that was not cleared shows which bytes the tiles touch.
    constexpr std::uint8_t untouched = 0xEE;
    constexpr int last_written = 192 * width + 3;
    std::memset(pixels(), untouched, intro::screen_bytes);
    intro::draw_backdrop();
    EXPECT_EQ(pixels()[last_written], 16);
    for (int offset = last_written + 1; offset < intro::screen_bytes; ++offset) {
        ASSERT_EQ(pixels()[offset], untouched) << "offset " << offset;
    }
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(pixels()[c], untouched) << "row 0, column " << c;
    }
}

}  // namespace
