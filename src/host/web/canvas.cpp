/*
 * Keeps the newest picture offered and paints it at the next animation frame, so several offers
 * between two frames cost one conversion and one paint. Converting fills the RGBA pixels and sets
 * the picture's size, which painting relies on, so it must come first. An exact show skips the
 * wait and paints at once.
 */
#include "host/web/canvas.h"

#include <algorithm>

#include "host/web/page_calls.h"
#include "pc/scanout.h"

namespace host {

void Canvas::offer(const pc::Picture& picture) {
    // A picture that looks the same is dropped, so a still screen is not converted and painted
    // again.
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
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    xrgb_.resize(count);
    rgba_.resize(count * 4);
    pc::render_xrgb(picture, xrgb_);
    for (std::size_t i = 0; i < count; ++i) {
        // From 0xRRGGBB in one word to the bytes R, G, B, A: 0xFF8000 becomes FF 80 00 FF, fully
        // opaque.
        const std::uint32_t c = xrgb_[i];
        rgba_[i * 4] = static_cast<std::uint8_t>(c >> 16);
        rgba_[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        rgba_[i * 4 + 2] = static_cast<std::uint8_t>(c);
        rgba_[i * 4 + 3] = 0xFF;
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
    // After a resize alone the pixels converted earlier are painted again in the new layout.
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
    // Widened sharp by the whole part of the scale; the browser then scales smoothly by the rest.
    const int sharp_width = exact ? width_ : width_ * std::max(1, layout.width / width_);
    const int sharp_height = exact ? height_ : height_ * std::max(1, layout.height / height_);
    page_paint(rgba_.data(), width_, height_, sharp_width, sharp_height, layout.x, layout.y,
               layout.width, layout.height, exact ? 1 : 0, static_cast<double>(newest_.refresh));
    pending_ = false;
}

}  // namespace host
