// Where the picture goes in the window: the largest 4:3 rectangle that fits, as a CRT shows
// both 320 x 200 and 720 x 400. The picture is first scaled up by whole numbers with sharp
// pixels, then smoothly by the small rest, so pixels stay crisp without uneven widths.
#pragma once

#include <algorithm>

namespace host {

struct Layout {
    int x, y, width, height;        // the 4:3 picture in the window
    int sharp_width, sharp_height;  // the picture after the whole-number scaling
};

inline Layout layout_picture(int window_width, int window_height, int picture_width,
                             int picture_height) {
    Layout layout{};
    layout.width = std::min(window_width, window_height * 4 / 3);
    layout.height = std::min(window_height, window_width * 3 / 4);
    layout.width = std::max(layout.width, 1);
    layout.height = std::max(layout.height, 1);
    layout.x = (window_width - layout.width) / 2;
    layout.y = (window_height - layout.height) / 2;
    layout.sharp_width = picture_width * std::max(1, layout.width / picture_width);
    layout.sharp_height = picture_height * std::max(1, layout.height / picture_height);
    return layout;
}

}  // namespace host
