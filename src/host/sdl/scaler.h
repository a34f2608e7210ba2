// Scales a picture into the window's 4:3 rectangle: by whole numbers with sharp pixels, then
// smoothly by the rest. Only the output pixels that straddle two source pixels are blended, so
// pixels stay crisp and even, and the cost is little more than a copy.
#pragma once

#include <cstdint>
#include <vector>

#include "host/sdl/scaling.h"

namespace host {

class Scaler {
  public:
    // Prepares for pictures of the given size shown in `layout` (its width and height).
    void configure(int picture_width, int picture_height, const Layout& layout);
    // Writes the scaled picture: `out` points at the rectangle's top-left pixel, rows
    // `out_pitch` pixels apart.
    void scale(const std::uint32_t* picture, std::uint32_t* out, int out_pitch);

    bool configured_for(int picture_width, int picture_height, const Layout& layout) const {
        return picture_width == picture_width_ && picture_height == picture_height_ &&
               layout.width == width_ && layout.height == height_;
    }

  private:
    // For one output coordinate: the source pixel, its neighbour and the neighbour's weight
    // out of 256 (0: the source pixel alone).
    struct Tap {
        int first, second;
        std::uint32_t weight;
    };
    static std::vector<Tap> taps(int source_size, int sharp_size, int output_size);
    // A source row scaled across, from the cache when it is there; never evicts `keep`.
    const std::uint32_t* expanded_row(const std::uint32_t* picture, int source_row,
                                      const std::uint32_t* keep);

    int picture_width_ = 0, picture_height_ = 0, width_ = 0, height_ = 0;
    std::vector<Tap> columns_, rows_;
    std::vector<std::uint32_t> cache_[2];  // two source rows, scaled across
    int cached_row_[2] = {-1, -1};
};

// The two colours mixed, `weight` (0..256) of the second: two channels at a time.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t red_blue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8;
    const std::uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8;
    return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace host
