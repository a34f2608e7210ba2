/*
 * Paints one picture into a frame: renders it at its own size into source_, blackens what lies
 * outside the layout's rectangle, then scales source_ into that rectangle.
 */
#include "host/video/frame_painter.h"

#include <algorithm>

#include "pc/scanout.h"

namespace host {

FramePainter::FramePainter(int width, int height)
    : width_(width),
      height_(height),
      layout_(layout_picture(width, height)),
      source_(static_cast<std::size_t>(pc::text_width) * pc::text_height) {}

void FramePainter::paint(const pc::Picture& picture, std::uint32_t* out, int pitch) {
    const int width = pc::picture_width(picture), height = pc::picture_height(picture);
    // Set up again only when the picture's size changes, as between text and graphics modes.
    if (!scaler_.configured_for(width, height, layout_)) {
        scaler_.configure(width, height, layout_);
    }
    pc::render_xrgb(picture, source_);
    // The bars beside or above the picture, where the frame is not 4:3.
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
        if (y < layout_.y || y >= layout_.y + layout_.height) {
            std::fill_n(row, width_, 0u);
            continue;
        }
        // With x 240 and width 1440 in a 1920-wide frame, columns 0 to 239 and 1680 to 1919 turn
        // black.
        std::fill_n(row, layout_.x, 0u);
        std::fill(row + layout_.x + layout_.width, row + width_, 0u);
    }
    scaler_.scale(source_.data(), out + static_cast<std::ptrdiff_t>(layout_.y) * pitch + layout_.x,
                  pitch);
}

}  // namespace host
