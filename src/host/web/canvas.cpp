/*
 * Keeps the newest picture and paints it when the page's animation frame comes. offer() only
 * stores a picture and marks it pending; animation_frame() does the costly part, converting,
 * scaling and painting, so pictures replaced between two frames cost no conversion. show_exact()
 * goes round the scaler and paints the unscaled pixels at once.
 */
#include "host/web/canvas.h"

#include <algorithm>

#include "host/web/page_calls.h"
#include "pc/scanout.h"

namespace host {

void Canvas::offer(const pc::Picture& picture) {
    // A picture that looks the same is dropped whole, so newest_ keeps the refresh number at which
    // this look first came.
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
    rgba_.resize(count);
    pc::render_xrgb(picture, xrgb_);
    std::transform(xrgb_.begin(), xrgb_.end(), rgba_.begin(), canvas_rgba);
}

Layout Canvas::layout() const {
    // A stage size of 0, as before the first measurement, is raised to 1 so that the layout never
    // gets an empty stage.
    return layout_picture(std::max(stage_width_, 1), std::max(stage_height_, 1));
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
    // After a resize alone, rgba_ still holds the last conversion and is scaled again to the new
    // layout.
    if (!have_picture_ || !(pending_ || resized)) {
        return;
    }
    const Layout shown = layout();
    const std::span<const int> rects = scaled_.update(rgba_, width_, height_, shown);
    page_paint(scaled_.pixels(), shown.width, shown.height, rects.data(),
               static_cast<int>(rects.size() / 4), width_, height_, shown.x, shown.y, shown.width,
               shown.height, 0, static_cast<double>(newest_.refresh));
    pending_ = false;
}

void Canvas::show_exact(const pc::Picture& picture) {
    newest_ = picture;
    have_picture_ = true;
    convert(picture);
    stage_width_ = page_stage_width();
    stage_height_ = page_stage_height();
    const Layout shown = layout();
    const int whole[] = {0, 0, width_, height_};
    page_paint(rgba_.data(), width_, height_, whole, 1, width_, height_, shown.x, shown.y,
               shown.width, shown.height, 1, static_cast<double>(newest_.refresh));
    // The canvas now holds unscaled pixels, so changed rectangles alone would no longer complete
    // it.
    scaled_.forget();
    pending_ = false;
}

}  // namespace host
