// The first window's size: what the command line asks for as far as the screen's usable area
// holds it, or else the largest whole multiple of 320 x 240 that fits with room for the frame.
#pragma once

#include <algorithm>
#include <optional>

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

// The size the command line asks for, if it does.
inline std::optional<WindowSize> asked_window_size(const IntroOptions& options) {
    if (options.window) {
        return options.window;
    }
    if (options.scale) {
        return WindowSize{window_unit.width * *options.scale, window_unit.height * *options.scale};
    }
    return std::nullopt;
}

// A window no larger than the usable area: a bigger one would only cost memory off the screen.
inline WindowSize fitted(const Area& usable, WindowSize size) {
    return {std::max(1, std::min(size.width, usable.width)),
            std::max(1, std::min(size.height, usable.height))};
}

inline WindowSize first_window_size(const Area& usable, const IntroOptions& options) {
    if (const auto asked = asked_window_size(options)) {
        return fitted(usable, *asked);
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

// Where a window of `size` goes: at `place` where it fits the usable area there whole (a
// remembered place on a screen that has since changed may not), else in the middle.
inline Area placed_in(const Area& usable, WindowSize size, std::optional<WindowPlace> place) {
    if (place && place->x >= usable.x && place->y >= usable.y &&
        place->x + size.width <= usable.x + usable.width &&
        place->y + size.height <= usable.y + usable.height) {
        return {place->x, place->y, size.width, size.height};
    }
    return centred(usable, size);
}

}  // namespace host
