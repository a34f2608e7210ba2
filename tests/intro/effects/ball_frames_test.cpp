// The ball frames as drawn: each frame is the ring map cut at its lowest ring, in the ring
// colours, with the frame table's exceptions, and nothing outside the map's 15 x 16 pixels.
#include <gtest/gtest.h>

#include <cstdint>

#include "intro/effects/ball_frames.h"
#include "intro/screen/blit.h"
#include "intro/screen/screen.h"
#include "tools/test_machine.h"

namespace {

constexpr int width = 320;
constexpr int origin_x = 100;
constexpr int origin_y = 50;

struct FrameCase {
    int first_frame, last_frame;
    int lowest_ring;    // 8: none
    int centre_colour;  // 0: the ring colour
    int pixels;
};

constexpr FrameCase frame_cases[] = {
    {0, 0, 0, 0, 198},  {1, 1, 1, 0, 148},  {2, 4, 1, 0, 147},  {5, 8, 2, 0, 103},
    {9, 12, 3, 0, 67},  {13, 16, 4, 0, 39}, {17, 20, 5, 0, 13}, {21, 24, 6, 0, 3},
    {25, 26, 7, 0, 1},  {27, 27, 7, 28, 1}, {28, 28, 7, 26, 1}, {29, 29, 7, 24, 1},
    {30, 30, 7, 22, 1}, {31, 31, 8, 0, 0},
};

// The colour that a frame of this case must show at a pixel of the map; 0 for none.
int expected_colour(const FrameCase& c, int frame, int row, int column) {
    if (frame == 1 && row == 0 && column == 3) {
        return 16;  // the one dot outside the disc
    }
    const char mark = intro::BallRingMap[row][column];
    if (mark == '.' || mark - '0' < c.lowest_ring) {
        return 0;
    }
    return c.centre_colour != 0 ? c.centre_colour : 16 + 2 * (mark - '0');
}

TEST(BallFrames, EachFrameIsTheRingMapCutAtItsLowestRing) {
    testing_support::TestMachine pc;
    const intro::ScreenBuffer buffer = pc.make_buffer();
    const std::uint8_t* pixels = pc.pixels(buffer);
    for (const FrameCase& c : frame_cases) {
        for (int frame = c.first_frame; frame <= c.last_frame; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            intro::clear_buffer(buffer);
            intro::blit_spans(origin_x, origin_y, buffer, intro::BallFrames[frame]);
            int drawn = 0;
            for (int offset = 0; offset < intro::screen_bytes; ++offset) {
                const int row = offset / width - origin_y;
                const int column = offset % width - origin_x;
                const bool in_map = row >= 0 && row < intro::ball_map_rows && column >= 0 &&
                                    column < intro::ball_map_columns;
                const int expected = in_map ? expected_colour(c, frame, row, column) : 0;
                ASSERT_EQ(pixels[offset], expected) << "row " << row << ", column " << column;
                drawn += expected != 0 ? 1 : 0;
            }
            EXPECT_EQ(drawn, c.pixels);
        }
    }
}

TEST(BallFrames, CentreLies7ColumnsRightAnd8RowsBelowTheOrigin) {
    testing_support::TestMachine pc;
    const intro::ScreenBuffer buffer = pc.make_buffer();
    intro::clear_buffer(buffer);
    intro::blit_spans(origin_x, origin_y, buffer, intro::BallFrames[25]);
    EXPECT_EQ(pc.pixels(buffer)[(origin_y + 8) * width + origin_x + 7], 30);
}

}  // namespace
