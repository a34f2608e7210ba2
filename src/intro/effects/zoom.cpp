#include "intro/effects/zoom.h"

#include "door/hardware.h"

namespace intro {

namespace {

constexpr std::uint16_t first_scale = 0xFFFF;
constexpr std::uint16_t last_scale_above = 300;
constexpr std::uint16_t scale_step = 200;

struct ColumnOffsets {
    std::uint16_t offset[screen_width];
};

// The column steps are the same on every row, so they are worked out once a frame. Each
// includes the window's left edge.
void fill_column_offsets(const ZoomOrigin& origin, std::uint16_t s, ColumnOffsets& table) {
    std::uint16_t fraction = origin.fx;
    std::uint16_t column = origin.x0;
    for (int c = 0; c < screen_width; ++c) {
        const std::uint32_t sum = std::uint32_t{fraction} + s;
        fraction = static_cast<std::uint16_t>(sum);
        column = static_cast<std::uint16_t>(column + (sum >> 16));
        table.offset[c] = column;
    }
}

}  // namespace

void zoom_frame(std::uint16_t s, ScreenBuffer source) {
    const ZoomOrigin origin = zoom_origin(s);
    ColumnOffsets columns;
    fill_column_offsets(origin, s, columns);

    std::uint16_t fraction = origin.fy;
    std::uint16_t row_start = static_cast<std::uint16_t>(origin.y0 * screen_width);
    for (int r = 0; r < screen_height; ++r) {
        const std::uint8_t* from = hw::linear(source, row_start);
        std::uint8_t* to = hw::linear(screen, static_cast<std::uint16_t>(r * screen_width));
        for (int c = 0; c < screen_width; c += 2) {
            to[c] = from[columns.offset[c]];
            to[c + 1] = from[columns.offset[c + 1]];
        }
        // The first row takes no step: the carry moves the source down only after a row.
        const std::uint32_t sum = std::uint32_t{fraction} + s;
        fraction = static_cast<std::uint16_t>(sum);
        if ((sum >> 16) != 0) {
            row_start = static_cast<std::uint16_t>(row_start + screen_width);
        }
    }
}

void zoom_exit() {
    // The scale falls by a constant step, so the magnification grows slowly and then ever faster.
    for (std::uint16_t s = first_scale; s > last_scale_above;
         s = static_cast<std::uint16_t>(s - scale_step)) {
        wait_retrace();
        zoom_frame(s, compose_buffer);
    }
}

}  // namespace intro
