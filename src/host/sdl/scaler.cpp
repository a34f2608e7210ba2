#include "host/sdl/scaler.h"

#include <algorithm>
#include <cstring>

namespace host {

std::vector<Scaler::Tap> Scaler::taps(int source_size, int sharp_size, int output_size) {
    const int factor = sharp_size / source_size;
    std::vector<Tap> result(static_cast<std::size_t>(output_size));
    for (int o = 0; o < output_size; ++o) {
        // The output pixel's centre on the sharp picture, in 1/256 of a sharp pixel.
        const std::int64_t centre =
            ((2 * o + 1) * static_cast<std::int64_t>(sharp_size) * 256) / (2 * output_size) - 128;
        const std::int64_t clamped = std::clamp<std::int64_t>(centre, 0, (sharp_size - 1) * 256);
        const int sharp = static_cast<int>(clamped >> 8);
        const auto fraction = static_cast<std::uint32_t>(clamped & 255);
        const int first = sharp / factor;
        const int second = std::min(sharp + 1, sharp_size - 1) / factor;
        result[o] = {first, second, first == second ? 0u : fraction};
    }
    return result;
}

void Scaler::configure(int picture_width, int picture_height, const Layout& layout) {
    picture_width_ = picture_width;
    picture_height_ = picture_height;
    width_ = layout.width;
    height_ = layout.height;
    columns_ = taps(picture_width, layout.sharp_width, layout.width);
    rows_ = taps(picture_height, layout.sharp_height, layout.height);
    for (auto& row : cache_) {
        row.assign(static_cast<std::size_t>(layout.width), 0);
    }
    cached_row_[0] = cached_row_[1] = -1;
}

const std::uint32_t* Scaler::expanded_row(const std::uint32_t* picture, int source_row,
                                          const std::uint32_t* keep) {
    for (int slot = 0; slot < 2; ++slot) {
        if (cached_row_[slot] == source_row) {
            return cache_[slot].data();
        }
    }
    const int slot = cache_[0].data() == keep ? 1 : 0;
    const std::uint32_t* in = picture + static_cast<std::size_t>(source_row) * picture_width_;
    std::uint32_t* out = cache_[slot].data();
    for (int x = 0; x < width_; ++x) {
        const Tap& tap = columns_[x];
        out[x] = tap.weight == 0 ? in[tap.first] : blend(in[tap.first], in[tap.second], tap.weight);
    }
    cached_row_[slot] = source_row;
    return out;
}

void Scaler::scale(const std::uint32_t* picture, std::uint32_t* out, int out_pitch) {
    cached_row_[0] = cached_row_[1] = -1;  // a new picture
    for (int y = 0; y < height_; ++y, out += out_pitch) {
        const Tap& tap = rows_[y];
        const std::uint32_t* first = expanded_row(picture, tap.first, nullptr);
        if (tap.weight == 0) {
            std::memcpy(out, first, static_cast<std::size_t>(width_) * sizeof *out);
            continue;
        }
        const std::uint32_t* second = expanded_row(picture, tap.second, first);
        for (int x = 0; x < width_; ++x) {
            out[x] = blend(first[x], second[x], tap.weight);
        }
    }
}

}  // namespace host
