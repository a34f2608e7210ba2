#include "intro/effects/zoom.h"

#include "door/hardware.h"

namespace intro {

namespace {

constexpr std::uint16_t first_scale = 0xFFFF;
constexpr std::uint16_t last_scale_above = 300;
constexpr std::uint16_t scale_step = 200;

// The source column of each screen column, with the window's left edge: the same on every
// row, so worked out once a frame. A screen column never steps more than one source column
// on, so the row is also runs of screen pixels whose source pixels follow one another: where a
// run ends, the next starts again on its last source pixel, which is shown twice.
struct Columns {
    std::uint16_t offset[screen_width];
    std::uint16_t run_count;
    std::uint16_t run_length[screen_width];
};

void fill_columns(const ZoomOrigin& origin, std::uint16_t s, Columns& columns) {
    std::uint16_t fraction = origin.fx;
    std::uint16_t column = origin.x0;
    std::uint16_t runs = 0;
    std::uint16_t length = 0;
    for (int c = 0; c < screen_width; ++c) {
        // A column takes its step before it is used.
        const std::uint32_t sum = std::uint32_t{fraction} + s;
        fraction = static_cast<std::uint16_t>(sum);
        if ((sum >> 16) == 0 && c != 0) {
            columns.run_length[runs++] = length;
            length = 0;
        }
        column = static_cast<std::uint16_t>(column + (sum >> 16));
        columns.offset[c] = column;
        ++length;
    }
    columns.run_length[runs++] = length;
    columns.run_count = runs;
}

// One screen row, run by run: each run a block move, each after the first one source pixel
// back.
void draw_row_by_runs(const std::uint8_t* from, std::uint8_t* to, const Columns& columns) {
    const std::uint16_t* length = columns.run_length;
    hw::move_bytes(to, from, *length);
    for (std::uint16_t left = columns.run_count - 1; left != 0; --left) {
        --from;
        hw::move_bytes(to, from, *++length);
    }
}

// One screen row, pixel by pixel: where runs are short, cheaper than a block move each.
void draw_row_by_pixels(const std::uint8_t* from, std::uint8_t* to, const Columns& columns) {
    for (int c = 0; c < screen_width; c += 2) {
        to[c] = from[columns.offset[c]];
        to[c + 1] = from[columns.offset[c + 1]];
    }
}

}  // namespace

void zoom_frame(std::uint16_t s, ScreenBuffer source) {
    const ZoomOrigin origin = zoom_origin(s);
    Columns columns;
    fill_columns(origin, s, columns);
    const bool by_runs = columns.run_count * hw::block_move_pays_from <= screen_width;

    const std::uint8_t* const source_pixels = hw::linear(source, 0);
    std::uint8_t* to = hw::linear(screen, 0);
    std::uint16_t fraction = origin.fy;
    std::uint16_t row_start = static_cast<std::uint16_t>(origin.y0 * screen_width);
    // Where the zoom magnifies, rows repeat: a row that shows the same source row as the one
    // above is a copy of it.
    bool same_as_above = false;
    for (int r = 0; r < screen_height; ++r) {
        if (same_as_above) {
            const std::uint8_t* above = to - screen_width;
            hw::move_double_words(to, above, screen_width / 4);
        } else {
            const std::uint8_t* from = source_pixels + row_start;
            if (by_runs) {
                draw_row_by_runs(from + columns.offset[0], to, columns);
            } else {
                draw_row_by_pixels(from, to, columns);
            }
            to += screen_width;
        }
        // The first row takes no step: the carry moves the source down only after a row.
        const std::uint32_t sum = std::uint32_t{fraction} + s;
        fraction = static_cast<std::uint16_t>(sum);
        same_as_above = (sum >> 16) == 0;
        if (!same_as_above) {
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
