// What the X output needs of an X server: this machine's memory (MIT-SHM), RENDER, images of
// 0x00RRGGBB in 32 bits in this machine's byte order, and a window whose pixels are those.
#pragma once

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// The depth of the program's pixels on the server.
constexpr std::uint8_t x_source_depth = 24;

// RENDER's picture formats for the program's pixels and for the window's.
struct XRenderFormats {
    xcb_render_pictformat_t source = 0, window = 0;
};

// The formats for drawing into `window` through `connection`; none where the server lacks
// something of the above.
std::optional<XRenderFormats> x_render_formats(xcb_connection_t* connection, xcb_window_t window);

// Shared memory reaches only a server on this machine.
bool local_display(std::string_view name);

}  // namespace host
