// The live show as the page's canvas takes it: scaled by the window program's scaler to its size
// on the display, in the canvas's byte order, with the rectangles that changed since the last.
// Scaled here, the browser neither widens nor rescales the canvas, which in a software-composited
// browser cost more than the whole machine.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/realtime/scaler.h"
#include "host/realtime/scaling.h"

namespace host {

// A canvas's pixel from the scan-out's 0x00RRGGBB: bytes red, green, blue, alpha (opaque), the
// little-endian word 0xFFBBGGRR.
constexpr std::uint32_t canvas_rgba(std::uint32_t xrgb) {
    return 0xFF000000 | (xrgb & 0x00FF00) | (xrgb >> 16 & 0xFF) | (xrgb & 0xFF) << 16;
}

class ScaledPicture {
  public:
    // Scales a picture of `width` x `height` canvas pixels to `layout`'s size. Returns the
    // rectangles of pixels() that may differ from the last picture scaled (x, y, width, height
    // each): all of it after a change of size or forget().
    std::span<const int> update(std::span<const std::uint32_t> picture, int width, int height,
                                const Layout& layout);
    // The canvas was given something else: the next update is whole.
    void forget() { whole_ = true; }
    // The scaled picture, the layout's width and height, rows one after the other.
    const std::uint32_t* pixels() const { return scaled_.data(); }

  private:
    Scaler scaler_;
    bool whole_ = true;
    std::vector<std::uint32_t> last_;  // the picture scaled last
    std::vector<Scaler::Span> changed_;
    std::vector<std::uint32_t> scaled_;
    std::vector<int> rects_;
};

}  // namespace host
