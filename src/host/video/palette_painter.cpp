/*
 * Pictures are reduced to indices into a palette built afresh for each one, then sampled to the
 * frame's size without mixing colours. paint() renders the picture, numbers its colours in order
 * of first appearance, and copies the indices through the column and row maps, which sample_for()
 * keeps until the picture's size changes.
 */
#include "host/video/palette_painter.h"

#include <algorithm>
#include <unordered_map>

#include "pc/scanout.h"

namespace host {

// floor((i + 1/2) x from / to), in integers.
std::vector<int> nearest_pixels(int from, int to) {
    std::vector<int> map(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        // The result stays below `from`, so it can index a row or column directly. From 320 to
        // 640, pixels 0, 1 and 2 give 320/1280, 960/1280 and 1600/1280, that is 0, 0 and 1.
        map[static_cast<std::size_t>(i)] = static_cast<int>(
            (static_cast<std::int64_t>(2 * i + 1) * from) / (2 * static_cast<std::int64_t>(to)));
    }
    return map;
}

PalettePainter::PalettePainter(int width, int height)
    : width_(width),
      height_(height),
      xrgb_(static_cast<std::size_t>(pc::text_width) * pc::text_height),
      picture_indices_(xrgb_.size()) {}

void PalettePainter::sample_for(int picture_width, int picture_height) {
    if (picture_width != sampled_width_ || picture_height != sampled_height_) {
        column_of_ = nearest_pixels(picture_width, width_);
        row_of_ = nearest_pixels(picture_height, height_);
        sampled_width_ = picture_width;
        sampled_height_ = picture_height;
    }
}

sys::Status PalettePainter::paint(const pc::Picture& picture, std::uint8_t* indices, int pitch,
                                  std::uint32_t* palette) {
    const int width = pc::picture_width(picture), height = pc::picture_height(picture);
    sample_for(width, height);
    pc::render_xrgb(picture, xrgb_);
    std::unordered_map<std::uint32_t, std::uint8_t> index_of;
    std::fill_n(palette, 256, 0xFF000000u);
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < pixels; ++i) {
        // size() is read before the insertion, so a new colour gets the next free number. For a
        // 257th colour the byte would wrap to 0, but the check below returns before that reaches
        // the palette.
        const auto [entry, added] =
            index_of.try_emplace(xrgb_[i], static_cast<std::uint8_t>(index_of.size()));
        if (added) {
            if (index_of.size() > 256) {
                return sys::Failure{"a picture with more than 256 colours"};
            }
            palette[entry->second] = 0xFF000000u | xrgb_[i];
        }
        picture_indices_[i] = entry->second;
    }
    for (int y = 0; y < height_; ++y) {
        // The indices are packed at the picture's own width, whatever room the buffer has.
        const std::uint8_t* source =
            picture_indices_.data() +
            static_cast<std::ptrdiff_t>(row_of_[static_cast<std::size_t>(y)]) * width;
        std::uint8_t* row = indices + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width_; ++x) {
            row[x] = source[column_of_[static_cast<std::size_t>(x)]];
        }
    }
    return sys::Status::success();
}

}  // namespace host
