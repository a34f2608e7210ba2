// Where the picture goes in the window: the largest 4:3 rectangle that fits, as a CRT shows
// both 320 x 200 and 720 x 400.
#pragma once

#include <algorithm>

namespace host {

struct Layout {
    int x, y, width, height;  // the 4:3 picture in the window
};

inline Layout layout_picture(int window_width, int window_height) {
    Layout layout{};
    layout.width = std::max(1, std::min(window_width, window_height * 4 / 3));
    layout.height = std::max(1, std::min(window_height, window_width * 3 / 4));
    layout.x = (window_width - layout.width) / 2;
    layout.y = (window_height - layout.height) / 2;
    return layout;
}

}  // namespace host
