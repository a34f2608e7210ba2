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
    const int width = pc::picture_width(picture);
    const int height = pc::picture_height(picture);
    const bool same_size = width == width_ && height == height_;
    width_ = width;
    height_ = height;
    rgba_.swap(before_);
    rgba_.resize(static_cast<std::size_t>(width) * height);
    pc::render_xrgb(picture, rgba_);
    // 0x00RRGGBB to the bytes R, G, B, A in memory (a little-endian 0xAABBGGRR), opaque; the
    // scaler mixes the four bytes alike, so it can scale them in this order.
    for (std::uint32_t& c : rgba_) {
        c = 0xFF000000 | (c & 0x00FF00) | ((c >> 16) & 0xFF) | ((c & 0xFF) << 16);
    }
    changed_.assign(static_cast<std::size_t>(height), {0, width});
    if (same_size && before_.size() == rgba_.size()) {
        for (int y = 0; y < height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * width;
            changed_[y] = changed_columns(&rgba_[row], &before_[row], width);
        }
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
        paint(false, resized);
    }
}

void Canvas::show_exact(const pc::Picture& picture) {
    newest_ = picture;
    have_picture_ = true;
    convert(picture);
    stage_width_ = page_stage_width();
    stage_height_ = page_stage_height();
    paint(true, true);
}

void Canvas::paint(bool exact, bool whole) {
    const Layout layout = layout_picture(std::max(stage_width_, 1), std::max(stage_height_, 1));
    pending_ = false;
    if (exact) {
        page_paint(reinterpret_cast<const std::uint8_t*>(rgba_.data()), width_, height_, 0, 0,
                   width_, height_, layout.x, layout.y, layout.width, layout.height, width_,
                   height_, static_cast<double>(newest_.refresh));
        return;
    }
    if (!scaler_.configured_for(width_, height_, layout)) {
        scaler_.configure(width_, height_, layout);
        scaled_.resize(static_cast<std::size_t>(layout.width) * layout.height);
        whole = true;
    }
    if (whole) {
        std::fill(changed_.begin(), changed_.end(), Scaler::Span{0, width_});
    }
    const std::vector<Scaler::Rect> written =
        scaler_.scale_changed(rgba_.data(), changed_, scaled_.data(), layout.width);
    if (written.empty()) {
        return;
    }
    // The canvas takes one rectangle around all that was written.
    Scaler::Rect all = written.front();
    for (const Scaler::Rect& rect : written) {
        all.bottom = rect.bottom;
        all.columns = {std::min(all.columns.begin, rect.columns.begin),
                       std::max(all.columns.end, rect.columns.end)};
    }
    page_paint(reinterpret_cast<const std::uint8_t*>(scaled_.data()), layout.width, layout.height,
               all.columns.begin, all.top, all.columns.end - all.columns.begin,
               all.bottom - all.top, layout.x, layout.y, layout.width, layout.height, width_,
               height_, static_cast<double>(newest_.refresh));
}

}  // namespace host
