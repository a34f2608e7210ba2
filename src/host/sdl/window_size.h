// The first window's size: what the command line asks for, or else the largest whole multiple
// of 320 x 240 that fits the screen's usable area with room for the window's frame.
#pragma once

#include <algorithm>

#include "host/sdl/intro_options.h"

namespace host {

struct Area {
    int x, y, width, height;
};

inline constexpr WindowSize window_unit{320, 240};

// The window's frame and title bar, which the window manager adds around the size asked for.
inline constexpr int frame_allowance(int side) {
    return std::max(48, side / 16);
}

inline WindowSize first_window_size(const Area& usable, const IntroOptions& options) {
    if (options.window) {
        return *options.window;
    }
    if (options.scale) {
        return {window_unit.width * *options.scale, window_unit.height * *options.scale};
    }
    const int room_width = usable.width - frame_allowance(usable.width);
    const int room_height = usable.height - frame_allowance(usable.height);
    const int multiple =
        std::max(1, std::min(room_width / window_unit.width, room_height / window_unit.height));
    // On a screen smaller than one unit the window takes what there is.
    return {std::max(1, std::min(window_unit.width * multiple, usable.width)),
            std::max(1, std::min(window_unit.height * multiple, usable.height))};
}

// Where a window of `size` goes: the middle of the usable area, never off its top left.
inline Area centred(const Area& usable, WindowSize size) {
    return {usable.x + std::max(0, (usable.width - size.width) / 2),
            usable.y + std::max(0, (usable.height - size.height) / 2), size.width, size.height};
}

}  // namespace host
