// A refresh as a paletted frame: each of the frame's pixels the picture's pixel nearest its
// centre, so every pixel is exactly one of the picture's own colours (at most 256: mode 13h's
// DAC, or text mode's 16), and those colours are the frame's palette.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/picture.h"
#include "system/result.h"

namespace host {

// For each of `to` pixels in a row (or a column), the one of `from` whose span holds its centre.
std::vector<int> nearest_pixels(int from, int to);

class PalettePainter {
  public:
    PalettePainter(int width, int height);

    // `indices`: `pitch` bytes from row to row, the frame's size at least; `palette`: 256
    // entries of 0xFFRRGGBB, those past the picture's colours black.
    sys::Status paint(const pc::Picture& picture, std::uint8_t* indices, int pitch,
                      std::uint32_t* palette);

  private:
    void sample_for(int picture_width, int picture_height);

    int width_, height_;
    int sampled_width_ = 0, sampled_height_ = 0;
    std::vector<int> column_of_, row_of_;  // the picture's pixel nearest each of the frame's
    std::vector<std::uint32_t> xrgb_;
    std::vector<std::uint8_t> picture_indices_;
};

}  // namespace host
