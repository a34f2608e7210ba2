/*
 * Traces each output pixel back to one source pixel or a weighted pair. configure() works this out
 * into tables once per size, and must run before any scaling; scale_changed() then applies them
 * row by row. Where columns are only repeated a whole number of times, the source rows are mixed
 * first and widened after; otherwise each source row is scaled across into a two-row cache and the
 * mixing comes last. Output rows whose sources did not change are left alone, so the buffer must
 * still hold the previous picture.
 */
#include "host/sdl/scaler.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

// The same mix as blend(), one colour byte at a time: a * (256 - w) + b * w is
// a * 256 + (b - a) * w, which stays within 0..65,280.
inline std::uint8_t mix_byte(std::uint8_t a, std::uint8_t b, unsigned weight) {
    // The difference may be negative, hence the signed weight: 200 and 100 at weight 64 give
    // (51,200 - 6,400) >> 8 = 175.
    return static_cast<std::uint8_t>((a * 256 + (b - a) * static_cast<int>(weight)) >> 8);
}

// Colour bytes of two rows mixed by one weight.
void mix_rows(const std::uint32_t* a, const std::uint32_t* b, unsigned weight, std::uint32_t* out,
              int pixels) {
    // The restrict pointers promise that the output overlaps neither input row.
    const auto* __restrict from_a = reinterpret_cast<const std::uint8_t*>(a);
    const auto* __restrict from_b = reinterpret_cast<const std::uint8_t*>(b);
    auto* __restrict to = reinterpret_cast<std::uint8_t*>(out);
    // In 16 bits, which the vectoriser keeps to 16-bit lanes: the sum never exceeds 65,280.
    const auto second = static_cast<std::uint16_t>(weight);
    // At weight 0 this is 256, too much for a byte.
    const auto first = static_cast<std::uint16_t>(256 - weight);
    const int bytes = pixels * 4;
    for (int i = 0; i < bytes; ++i) {
        const auto sum = static_cast<std::uint16_t>(from_a[i] * first + from_b[i] * second);
        to[i] = static_cast<std::uint8_t>(sum >> 8);
    }
}

using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// Each pixel of a row `factor` times over. The common factors move four pixels at a time.
void replicate(const std::uint32_t* in, std::uint32_t* out, int pixels, int factor) {
    // Shared with the loop at the end, which finishes the last 0 to 3 pixels, or the whole row for
    // a factor without a case of its own.
    int x = 0;
    Pixels4 v;
    // Moving `out` along here leaves it where the last loop must go on; memcpy asks for no
    // alignment.
    const auto put = [&out](const Pixels4& p) {
        std::memcpy(out, &p, sizeof p);
        out += 4;
    };
    switch (factor) {
        case 1:
            std::memcpy(out, in, static_cast<std::size_t>(pixels) * sizeof *in);
            return;
        case 2:
            for (; x + 4 <= pixels; x += 4) {
                std::memcpy(&v, in + x, sizeof v);
                put(__builtin_shufflevector(v, v, 0, 0, 1, 1));
                put(__builtin_shufflevector(v, v, 2, 2, 3, 3));
            }
            break;
        case 3:
            for (; x + 4 <= pixels; x += 4) {
                std::memcpy(&v, in + x, sizeof v);
                // Pixels a b c d leave as aaab, bbcc, cddd.
                put(__builtin_shufflevector(v, v, 0, 0, 0, 1));
                put(__builtin_shufflevector(v, v, 1, 1, 2, 2));
                put(__builtin_shufflevector(v, v, 2, 3, 3, 3));
            }
            break;
        case 4:
            for (; x + 4 <= pixels; x += 4) {
                std::memcpy(&v, in + x, sizeof v);
                put(__builtin_shufflevector(v, v, 0, 0, 0, 0));
                put(__builtin_shufflevector(v, v, 1, 1, 1, 1));
                put(__builtin_shufflevector(v, v, 2, 2, 2, 2));
                put(__builtin_shufflevector(v, v, 3, 3, 3, 3));
            }
            break;
        default:
            break;
    }
    for (; x < pixels; ++x) {
        out = std::fill_n(out, factor, in[x]);
    }
}

// Colour bytes of two rows mixed by a weight for each byte.
void mix_rows(const std::uint32_t* a, const std::uint32_t* b, const std::uint8_t* weights,
              std::uint32_t* out, int pixels) {
    const auto* __restrict from_a = reinterpret_cast<const std::uint8_t*>(a);
    const auto* __restrict from_b = reinterpret_cast<const std::uint8_t*>(b);
    const std::uint8_t* __restrict weight = weights;
    auto* __restrict to = reinterpret_cast<std::uint8_t*>(out);
    const int bytes = pixels * 4;
    for (int i = 0; i < bytes; ++i) {
        to[i] = mix_byte(from_a[i], from_b[i], weight[i]);
    }
}

}  // namespace

// sharp_size must be a whole multiple of source_size, at least once, or the divisions by factor
// fail. With 320 source pixels, 1280 sharp and 1440 output, output pixel 4 has its centre at 1024
// - 128 = 896, which is sharp pixel 3 and fraction 128. Sharp pixels 3 and 4 belong to source
// pixels 0 and 1, so the tap is {0, 1, 128}.
std::vector<Scaler::Tap> Scaler::taps(int source_size, int sharp_size, int output_size) {
    const int factor = sharp_size / source_size;
    std::vector<Tap> result(static_cast<std::size_t>(output_size));
    for (int o = 0; o < output_size; ++o) {
        // The output pixel's centre on the sharp picture, in 1/256 of a sharp pixel.
        const std::int64_t centre =
            ((2 * o + 1) * static_cast<std::int64_t>(sharp_size) * 256) / (2 * output_size) - 128;
        // When enlarging, the first and last centres can fall outside the sharp picture; they take
        // the edge pixel alone.
        const std::int64_t clamped = std::clamp<std::int64_t>(centre, 0, (sharp_size - 1) * 256);
        const int sharp = static_cast<int>(clamped >> 8);
        const auto fraction = static_cast<std::uint32_t>(clamped & 255);
        const int first = sharp / factor;
        const int second = std::min(sharp + 1, sharp_size - 1) / factor;
        // Two sharp pixels from the same source pixel have the same colour, so the fraction is
        // dropped and no blend is needed.
        result[o] = {first, second, first == second ? 0u : fraction};
    }
    return result;
}

void Scaler::configure(int picture_width, int picture_height, const Layout& layout) {
    picture_width_ = picture_width;
    picture_height_ = picture_height;
    width_ = layout.width;
    height_ = layout.height;
    rows_ = taps(picture_height, layout.sharp_height, layout.height);
    const std::vector<Tap> columns = taps(picture_width, layout.sharp_width, layout.width);
    const auto width = static_cast<std::size_t>(layout.width);
    column_first_.resize(width);
    column_second_.resize(width);
    // One weight for each colour byte, so the mix can run over bytes without working out which
    // pixel it is in.
    column_weights_.resize(width * 4);
    columns_blend_ = false;
    // A candidate only: the loop below keeps it if every column is a plain repeat, and once it is
    // 0 it stays 0. The max() there avoids dividing by that 0.
    replication_ = layout.width == layout.sharp_width ? layout.sharp_width / picture_width : 0;
    for (std::size_t x = 0; x < width; ++x) {
        column_first_[x] = columns[x].first;
        column_second_[x] = columns[x].second;
        std::fill_n(column_weights_.begin() + static_cast<std::ptrdiff_t>(x * 4), 4,
                    static_cast<std::uint8_t>(columns[x].weight));
        columns_blend_ = columns_blend_ || columns[x].weight != 0;
        replication_ = columns[x].first == static_cast<int>(x) / std::max(replication_, 1) &&
                               columns[x].weight == 0
                           ? replication_
                           : 0;
    }
    // As wide as the source, since this row is mixed before it is widened.
    mixed_row_.assign(static_cast<std::size_t>(picture_width), 0);
    firsts_.assign(width, 0);
    seconds_.assign(width, 0);
    for (auto& row : cache_) {
        row.assign(width, 0);
    }
    // No source row is numbered -1, so both slots count as empty.
    cached_row_[0] = cached_row_[1] = -1;
}

const std::uint32_t* Scaler::expanded_row(const std::uint32_t* picture, int source_row,
                                          const std::uint32_t* keep) {
    for (int slot = 0; slot < 2; ++slot) {
        if (cached_row_[slot] == source_row) {
            return cache_[slot].data();
        }
    }
    // With rows 0 and 1 in the slots and rows 1 and 2 wanted, row 1 is found and passed as `keep`,
    // and row 2 replaces row 0. The returned pointer holds only until its slot is filled again.
    const int slot = cache_[0].data() == keep ? 1 : 0;
    const std::uint32_t* __restrict in =
        picture + static_cast<std::size_t>(source_row) * picture_width_;
    std::uint32_t* __restrict out = cache_[slot].data();
    const int* __restrict first = column_first_.data();
    // With all weights 0 the second pixels do not matter and one lookup per pixel is enough.
    if (!columns_blend_) {
        for (int x = 0; x < width_; ++x) {
            out[x] = in[first[x]];
        }
    } else {
        // Gathered first, so that the mix runs over plain rows.
        const int* __restrict second = column_second_.data();
        std::uint32_t* __restrict firsts = firsts_.data();
        std::uint32_t* __restrict seconds = seconds_.data();
        for (int x = 0; x < width_; ++x) {
            firsts[x] = in[first[x]];
            seconds[x] = in[second[x]];
        }
        mix_rows(firsts, seconds, column_weights_.data(), out, width_);
    }
    cached_row_[slot] = source_row;
    return out;
}

void Scaler::scale(const std::uint32_t* picture, std::uint32_t* out, int out_pitch) {
    // Marking every source row as changed makes every output row be written.
    scale_changed(picture, std::vector<std::uint8_t>(static_cast<std::size_t>(picture_height_), 1),
                  out, out_pitch);
}

std::vector<Scaler::RowSpan> Scaler::scale_changed(const std::uint32_t* picture,
                                                   const std::vector<std::uint8_t>& changed,
                                                   std::uint32_t* out, int out_pitch) {
    // The cache knows rows only by number, so rows of the last picture would pass for this one's.
    cached_row_[0] = cached_row_[1] = -1;  // a new picture
    std::vector<RowSpan> written;
    for (int y = 0; y < height_; ++y, out += out_pitch) {
        const Tap& tap = rows_[y];
        // `changed` has an entry for each source row; a blended output row is redone when either
        // of its two sources changed.
        if (changed[tap.first] == 0 && changed[tap.second] == 0) {
            continue;
        }
        if (replication_ != 0) {
            scale_row_rows_first(picture, y, out);
        } else {
            scale_row_columns_first(picture, y, out);
        }
        // Adjacent rows join into one span: writing rows 3, 4, 5 and 9 returns {3, 6} and {9, 10}.
        if (!written.empty() && written.back().end == y) {
            written.back().end = y + 1;
        } else {
            written.push_back({y, y + 1});
        }
    }
    return written;
}

void Scaler::scale_row_columns_first(const std::uint32_t* picture, int y, std::uint32_t* out) {
    const Tap& tap = rows_[y];
    const std::uint32_t* first = expanded_row(picture, tap.first, nullptr);
    if (tap.weight == 0) {
        std::memcpy(out, first, static_cast<std::size_t>(width_) * sizeof *out);
        return;
    }
    // `first` points into the cache, so it is passed along to keep its slot from being overwritten
    // before the mix.
    const std::uint32_t* second = expanded_row(picture, tap.second, first);
    mix_rows(first, second, tap.weight, out, width_);
}

void Scaler::scale_row_rows_first(const std::uint32_t* picture, int y, std::uint32_t* out) {
    const auto row_of = [&](int source_row) {
        return picture + static_cast<std::size_t>(source_row) * picture_width_;
    };
    const Tap& tap = rows_[y];
    const std::uint32_t* row = row_of(tap.first);
    // Mixing here touches only the source's width, 320 pixels rather than 1280 at a factor of 4,
    // and the repeated columns come out the same.
    if (tap.weight != 0) {
        mix_rows(row, row_of(tap.second), tap.weight, mixed_row_.data(), picture_width_);
        row = mixed_row_.data();
    }
    // Without a blend, `row` still points into the picture and is widened straight from there.
    replicate(row, out, picture_width_, replication_);
}

}  // namespace host
