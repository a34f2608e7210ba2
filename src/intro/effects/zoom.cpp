#include "intro/effects/zoom.h"

#include "intro/screen/blit.h"
#include "intro/screen/hardware.h"

namespace intro {

void zoom_exit() {
    for (std::uint16_t s = zoom_first_scale; s > zoom_last_scale_above;
         s = static_cast<std::uint16_t>(s - zoom_scale_step)) {
        wait_retrace();
        zoom_frame(s, compose_buffer);
    }
}

void zoom_frame(std::uint16_t s, ScreenBuffer source) {
    const ZoomOrigin origin = zoom_origin(s);
    // The column offsets once per frame: the step is added before the first column is used.
    std::uint16_t offsets[screen_width];
    std::uint16_t fraction = origin.fx;
    std::uint16_t count = 0;
    for (int c = 0; c < screen_width; ++c) {
        const std::uint32_t sum = std::uint32_t{fraction} + s;
        fraction = static_cast<std::uint16_t>(sum);
        count = static_cast<std::uint16_t>(count + (sum >> 16));
        offsets[c] = count;
    }
    const std::uint8_t* from = hw::linear(source, 0);
    std::uint8_t* to = hw::linear(screen, 0);
    // Rows: the first uses no step; a carry of the row fraction moves one source row down.
    std::uint16_t row_start = static_cast<std::uint16_t>(RowOffsets[origin.y0] + origin.x0);
    std::uint16_t row_fraction = origin.fy;
    for (int r = 0; r < screen_height; ++r) {
        const std::uint8_t* row = from + row_start;
        for (int c = 0; c < screen_width; ++c) {
            *to++ = row[offsets[c]];
        }
        const std::uint32_t sum = std::uint32_t{row_fraction} + s;
        row_fraction = static_cast<std::uint16_t>(sum);
        if ((sum >> 16) != 0) {
            row_start = static_cast<std::uint16_t>(row_start + screen_width);
        }
    }
}

}  // namespace intro
