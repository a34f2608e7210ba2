// The first window's size and place: what the command line asks for as far as the screen's usable
// area holds it with the window manager's frame, or else the largest whole multiple of 320 x 240
// that fits with room for the frame. Places are the inside's top left, as SDL gives them.
#pragma once

#include <algorithm>
#include <optional>

#include "host/sdl/intro_options.h"

namespace host {

struct Area {
    int x, y, width, height;
};

// What the window manager draws around the window's inside (title bar, borders), in pixels; none
// where there is no window manager, or it does not say.
struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Frame&) const = default;
};

inline constexpr WindowSize window_unit{320, 240};

// The least room left for a frame that the window manager has not described.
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

// The largest inside whose window, frame and all, fits the usable area.
inline WindowSize room_inside(const Area& usable, const Frame& frame) {
    return {std::max(1, usable.width - frame.left - frame.right),
            std::max(1, usable.height - frame.top - frame.bottom)};
}

// An inside no larger than that: a bigger one would run off the screen.
inline WindowSize fitted(const Area& usable, WindowSize size, const Frame& frame = {}) {
    const WindowSize room = room_inside(usable, frame);
    return {std::max(1, std::min(size.width, room.width)),
            std::max(1, std::min(size.height, room.height))};
}

inline WindowSize first_window_size(const Area& usable, const IntroOptions& options,
                                    const Frame& frame = {}) {
    if (const auto asked = asked_window_size(options)) {
        return fitted(usable, *asked, frame);
    }
    const int room_width =
        usable.width - std::max(frame_allowance(usable.width), frame.left + frame.right);
    const int room_height =
        usable.height - std::max(frame_allowance(usable.height), frame.top + frame.bottom);
    const int multiple =
        std::max(1, std::min(room_width / window_unit.width, room_height / window_unit.height));
    // On a screen smaller than one unit the window takes what there is.
    return fitted(usable, {window_unit.width * multiple, window_unit.height * multiple}, frame);
}

// Where the inside of a window of `size` goes so that the whole window is in the middle of the
// usable area, never off its top left.
inline Area centred(const Area& usable, WindowSize size, const Frame& frame = {}) {
    const int outer_width = size.width + frame.left + frame.right;
    const int outer_height = size.height + frame.top + frame.bottom;
    return {usable.x + std::max(0, (usable.width - outer_width) / 2) + frame.left,
            usable.y + std::max(0, (usable.height - outer_height) / 2) + frame.top, size.width,
            size.height};
}

// Where the inside of a window of `size` goes: at `place` where the whole window fits the usable
// area there (a remembered place on a screen that has since changed may not), else in the middle.
inline Area placed_in(const Area& usable, WindowSize size, std::optional<WindowPlace> place,
                      const Frame& frame = {}) {
    if (place && place->x - frame.left >= usable.x && place->y - frame.top >= usable.y &&
        place->x + size.width + frame.right <= usable.x + usable.width &&
        place->y + size.height + frame.bottom <= usable.y + usable.height) {
        return {place->x, place->y, size.width, size.height};
    }
    return centred(usable, size, frame);
}

}  // namespace host
