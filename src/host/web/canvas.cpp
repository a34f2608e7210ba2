#include "host/web/canvas.h"

#include <algorithm>

#include "host/web/page_calls.h"
#include "pc/scanout.h"

namespace host {

void Canvas::offer(const pc::Picture& picture) {
    if (have_picture_ && pc::looks_the_same(picture, newest_)) {
        return;
    }
    newest_ = picture;
    have_picture_ = true;
    pending_ = true;
}

void Canvas::convert(const pc::Picture& picture) {
    width_ = pc::picture_width(picture);
    height_ = pc::picture_height(picture);
    rgba_.resize(static_cast<std::size_t>(width_) * height_);
    pc::render_xrgb(picture, rgba_);
    // 0x00RRGGBB to the bytes R, G, B, A in memory (a little-endian 0xAABBGGRR), opaque; the
    // scaler mixes the four bytes alike, so it can scale them in this order.
    for (std::uint32_t& c : rgba_) {
        c = 0xFF000000 | (c & 0x00FF00) | ((c >> 16) & 0xFF) | ((c & 0xFF) << 16);
    }
}

void Canvas::animation_frame() {
    const int stage_width = page_stage_width();
    const int stage_height = page_stage_height();
    const bool resized = stage_width != stage_width_ || stage_height != stage_height_;
    stage_width_ = stage_width;
    stage_height_ = stage_height;
    if (pending_) {
        convert(newest_);
    }
    if (have_picture_ && (pending_ || resized)) {
        paint(false);
    }
}

void Canvas::show_exact(const pc::Picture& picture) {
    newest_ = picture;
    have_picture_ = true;
    convert(picture);
    stage_width_ = page_stage_width();
    stage_height_ = page_stage_height();
    paint(true);
}

void Canvas::paint(bool exact) {
    const Layout layout = layout_picture(std::max(stage_width_, 1), std::max(stage_height_, 1));
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(rgba_.data());
    int width = width_, height = height_;
    if (!exact) {
        if (!scaler_.configured_for(width_, height_, layout)) {
            scaler_.configure(width_, height_, layout);
            scaled_.resize(static_cast<std::size_t>(layout.width) * layout.height);
        }
        scaler_.scale(rgba_.data(), scaled_.data(), layout.width);
        pixels = reinterpret_cast<const std::uint8_t*>(scaled_.data());
        width = layout.width;
        height = layout.height;
    }
    page_paint(pixels, width, height, layout.x, layout.y, layout.width, layout.height, width_,
               height_, static_cast<double>(newest_.refresh));
    pending_ = false;
}

}  // namespace host
