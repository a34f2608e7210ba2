// The ball frames as span images, encoded at compile time from the ring map.
#include "intro/effects/ball_frames.h"

#include <cstdint>

#include "intro/screen/screen.h"

namespace intro {

namespace {

constexpr int no_ring = 8;

// The lowest ring that each frame draws; frames shrink by one ring every four frames.
constexpr std::int8_t lowest_ring[ball_frame_count] = {
    0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4,
    4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, no_ring,
};

// Frames 27..30 fade the lone centre pixel out through dimmer colours.
constexpr int first_faded_frame = 27;
constexpr std::uint8_t faded_centre[] = {28, 26, 24, 22};

// Frame 1 carries one more dark pixel outside the disc, at row 0, column 3.
constexpr int dot_frame = 1;
constexpr int dot_row = 0;
constexpr int dot_column = 3;
constexpr std::uint8_t dot_colour = 16;

// The colour that a frame draws at a pixel of the map, or 0 where it draws nothing.
consteval std::uint8_t frame_pixel(int frame, int row, int column) {
    if (frame == dot_frame && row == dot_row && column == dot_column) {
        return dot_colour;
    }
    const char mark = BallRingMap[row][column];
    if (mark == '.' || mark - '0' < lowest_ring[frame]) {
        return 0;
    }
    if (frame >= first_faded_frame) {
        return faded_centre[frame - first_faded_frame];
    }
    return static_cast<std::uint8_t>(16 + 2 * (mark - '0'));
}

// Writes a frame as a span image: each row's runs of drawn pixels, each after a skip from the
// end of the previous run (the first from the origin). Returns the bytes written; with `out`
// null only counts them.
consteval int encode_frame(int frame, std::uint8_t* out) {
    int length = 2;
    int items = 0;
    int position = 0;  // offset from the origin just past the last run
    const auto put_word = [&](int value) {
        if (out != nullptr) {
            out[length] = static_cast<std::uint8_t>(value & 0xFF);
            out[length + 1] = static_cast<std::uint8_t>(value >> 8);
        }
        length += 2;
    };
    for (int row = 0; row < ball_map_rows; ++row) {
        int column = 0;
        while (column < ball_map_columns) {
            if (frame_pixel(frame, row, column) == 0) {
                ++column;
                continue;
            }
            int end = column;
            while (end < ball_map_columns && frame_pixel(frame, row, end) != 0) {
                ++end;
            }
            const int start = row * screen_width + column;
            put_word(start - position);
            put_word(end - column);
            for (int c = column; c < end; ++c) {
                if (out != nullptr) {
                    out[length] = frame_pixel(frame, row, c);
                }
                ++length;
            }
            items += 2;
            position = row * screen_width + end;
            column = end;
        }
    }
    if (out != nullptr) {
        out[0] = static_cast<std::uint8_t>(items & 0xFF);
        out[1] = static_cast<std::uint8_t>(items >> 8);
    }
    return length;
}

consteval int encoded_size() {
    int total = 0;
    for (int frame = 0; frame < ball_frame_count; ++frame) {
        total += encode_frame(frame, nullptr);
    }
    return total;
}

struct EncodedFrames {
    std::uint8_t bytes[encoded_size()];
    int starts[ball_frame_count];
};

consteval EncodedFrames encode_frames() {
    EncodedFrames encoded{};
    int start = 0;
    for (int frame = 0; frame < ball_frame_count; ++frame) {
        encoded.starts[frame] = start;
        start += encode_frame(frame, encoded.bytes + start);
    }
    return encoded;
}

constexpr EncodedFrames encoded_frames = encode_frames();

consteval BallFrameTable point_at_frames() {
    BallFrameTable table{};
    for (int frame = 0; frame < ball_frame_count; ++frame) {
        table.frames[frame] = encoded_frames.bytes + encoded_frames.starts[frame];
    }
    return table;
}

}  // namespace

constexpr BallFrameTable BallFrames = point_at_frames();

}  // namespace intro
