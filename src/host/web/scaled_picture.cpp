/*
 * Scales a picture for the canvas, redoing only what changed. Each row is compared with the
 * picture kept from the last update, the scaler turns the changed columns into rectangles of the
 * output, and those are made opaque and listed for the caller. The returned span points into a
 * member, so the next update overwrites it.
 */
#include "host/web/scaled_picture.h"

#include <algorithm>

#include "host/realtime/changed_columns.h"

namespace host {

std::span<const int> ScaledPicture::update(std::span<const std::uint32_t> picture, int width,
                                           int height, const Layout& layout) {
    if (!scaler_.configured_for(width, height, layout)) {
        scaler_.configure(width, height, layout);
        scaled_.assign(static_cast<std::size_t>(layout.width) * layout.height, 0);
        // The scaled buffer was just cleared, so no part of the earlier output can be kept.
        whole_ = true;
    }
    // What differs from the last picture, row by row, as the window finds it.
    changed_.assign(static_cast<std::size_t>(height), Scaler::Span{0, width});
    // Without a comparable last picture, each row keeps the full-width span set above.
    if (!whole_ && last_.size() == picture.size()) {
        for (int y = 0; y < height; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * width;
            changed_[y] = changed_columns(&picture[at], &last_[at], width);
        }
    }
    last_.assign(picture.begin(), picture.end());
    whole_ = false;
    rects_.clear();
    for (const Scaler::Rect& rect :
         scaler_.scale_changed(picture.data(), changed_, scaled_.data(), layout.width)) {
        // The scaler's blends leave the top byte clear, and the canvas is opaque.
        for (int y = rect.top; y < rect.bottom; ++y) {
            std::uint32_t* row = &scaled_[static_cast<std::size_t>(y) * layout.width];
            std::for_each(row + rect.columns.begin, row + rect.columns.end,
                          [](std::uint32_t& pixel) { pixel |= 0xFF000000; });
        }
        // Edges become sizes, the ends being exclusive: columns 10 to 30 and rows 5 to 8 give 10,
        // 5, 20, 3.
        rects_.insert(rects_.end(),
                      {rect.columns.begin, rect.top, rect.columns.end - rect.columns.begin,
                       rect.bottom - rect.top});
    }
    return rects_;
}

}  // namespace host
