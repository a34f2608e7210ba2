/*
 * Scales a picture of 32-bit pixels to an output size, redrawing just the output rows whose source
 * rows changed. configure must come first: it turns the sizes into taps, which name for each
 * output row or column its one or two source pixels and the second's weight out of 256.
 * scale_changed then walks the output from the top, copying a row that repeats the one above;
 * otherwise it mixes rows before widening them by a whole factor, or fits the columns first when
 * there is none. Comparisons of source rows outlive a call, so the spans given must cover every
 * change since the last.
 */
#include "host/realtime/scaler.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// Each pixel of a row `factor` times over. The common factors move four pixels at a time.
void replicate(const std::uint32_t* in, std::uint32_t* out, int pixels, int factor) {
    // x carries on from the groups of four into the last loop, which does the 0 to 3 pixels left,
    // or the whole row for a factor without a case of its own.
    int x = 0;
    Pixels4 v;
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
                // Pixels a b c d leave as aaab, bbcc, cddd. memcpy loads them because in + x need
                // not lie on a 16-byte boundary.
                std::memcpy(&v, in + x, sizeof v);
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

using Channels8 = std::uint16_t __attribute__((vector_size(16)));

// Two source pixels for each output pixel, mixed by the output's weight, four outputs at a
// time. Each weight is held in both 16-bit halves of its lane, so that red and blue (and then
// green and the top byte) mix in 16-bit lanes side by side: a * (256 - w) + b * w never
// exceeds 65,280. The same pixels as blend().
void mix_gathered(const std::uint32_t* __restrict in, const int* __restrict first,
                  const int* __restrict second, const std::uint32_t* __restrict weights,
                  std::uint32_t* __restrict out, int pixels) {
    constexpr Pixels4 low_bytes = {0x00FF00FF, 0x00FF00FF, 0x00FF00FF, 0x00FF00FF};
    constexpr Pixels4 whole = {0x01000100, 0x01000100, 0x01000100, 0x01000100};
    int x = 0;
    for (; x + 4 <= pixels; x += 4) {
        const Pixels4 a = {in[first[x]], in[first[x + 1]], in[first[x + 2]], in[first[x + 3]]};
        const Pixels4 b = {in[second[x]], in[second[x + 1]], in[second[x + 2]], in[second[x + 3]]};
        Pixels4 weight;
        std::memcpy(&weight, weights + x, sizeof weight);
        const auto w = (Channels8)weight;
        // The halves never borrow from each other, as a weight is at most 256. A weight of 64
        // leaves 192, and bytes 200 and 100 mix to (200 * 192 + 100 * 64) >> 8 = 175.
        const auto keep = (Channels8)(whole - weight);
        const auto red_blue =
            ((Channels8)(a & low_bytes) * keep + (Channels8)(b & low_bytes) * w) >> 8;
        const auto green_top =
            ((Channels8)((a >> 8) & low_bytes) * keep + (Channels8)((b >> 8) & low_bytes) * w) >> 8;
        const Pixels4 mixed = (Pixels4)red_blue | ((Pixels4)green_top << 8);
        std::memcpy(out + x, &mixed, sizeof mixed);
    }
    for (; x < pixels; ++x) {
        out[x] = blend(in[first[x]], in[second[x]], weights[x] & 0xFFFF);
    }
}

}  // namespace

void mix_rows(const std::uint32_t* a, const std::uint32_t* b, unsigned weight, std::uint32_t* out,
              int pixels) {
    const auto* __restrict from_a = reinterpret_cast<const std::uint8_t*>(a);
    const auto* __restrict from_b = reinterpret_cast<const std::uint8_t*>(b);
    auto* __restrict to = reinterpret_cast<std::uint8_t*>(out);
    // In 16 bits, which the vectoriser keeps to 16-bit lanes: the sum never exceeds 65,280.
    const auto second = static_cast<std::uint16_t>(weight);
    // The shares add up to 256, so equal bytes come out unchanged and a weight of 0 gives row a
    // exactly. A weight above 256 would wrap here.
    const auto first = static_cast<std::uint16_t>(256 - weight);
    const int bytes = pixels * 4;
    for (int i = 0; i < bytes; ++i) {
        const auto sum = static_cast<std::uint16_t>(from_a[i] * first + from_b[i] * second);
        to[i] = static_cast<std::uint8_t>(sum >> 8);
    }
}

// Works along one axis, in 64-bit integers so that the products of sizes and positions do not
// overflow.
std::vector<Scaler::Tap> Scaler::taps(int source_size, int output_size) {
    std::vector<Tap> result(static_cast<std::size_t>(output_size));
    const std::int64_t source = source_size, output = output_size;
    for (std::int64_t o = 0; o < output; ++o) {
        if (output >= source) {
            // Output pixel o covers [o, o + 1) * source / output of the picture: one source
            // pixel, or the end of one and the start of the next, mixed by how much of each.
            const auto first = static_cast<int>(o * source / output);
            // How far the output pixel reaches past the end of first, in units that make a source
            // pixel output wide and an output pixel source wide. With 2 source and 3 output
            // pixels, o = 1 gives first 0 and into_next 2 * 2 - 1 * 3 = 1, half of the output
            // pixel, hence a weight of 128.
            const std::int64_t into_next = (o + 1) * source - (first + 1) * output;
            const auto weight = static_cast<std::uint32_t>(
                std::clamp<std::int64_t>((into_next * 256 + source / 2) / source, 0, 256));
            const int second = std::min(first + 1, source_size - 1);
            // A weight that rounds to 0 or 256 becomes a single pixel with weight 0, since later
            // steps test for 0 to skip the mixing.
            if (into_next <= 0 || weight == 0) {
                result[o] = {first, first, 0};
            } else if (weight == 256) {
                result[o] = {second, second, 0};
            } else {
                result[o] = {first, second, weight};
            }
            continue;
        }
        // Smaller than the picture: the two source pixels nearest the output pixel's centre.
        const std::int64_t centre = ((2 * o + 1) * source * 256) / (2 * output) - 128;
        const std::int64_t clamped = std::clamp<std::int64_t>(centre, 0, (source - 1) * 256);
        const auto first = static_cast<int>(clamped >> 8);
        const int second = std::min(first + 1, source_size - 1);
        const auto fraction = static_cast<std::uint32_t>(clamped & 255);
        result[o] = {first, second, first == second ? 0u : fraction};
    }
    return result;
}

void Scaler::configure(int picture_width, int picture_height, const Layout& layout) {
    picture_width_ = picture_width;
    picture_height_ = picture_height;
    width_ = layout.width;
    height_ = layout.height;
    rows_ = taps(picture_height, layout.height);
    const std::vector<Tap> columns = taps(picture_width, layout.width);
    const auto width = static_cast<std::size_t>(layout.width);
    column_first_.resize(width);
    column_second_.resize(width);
    column_weights_.resize(width);
    columns_blend_ = false;
    // The whole factor by which columns repeat, or 0. The loop below confirms it column by column,
    // and once 0 it stays 0. From 320 to 960 it is 3, and column 7 must take source pixel 2 alone.
    replication_ = layout.width % picture_width == 0 ? layout.width / picture_width : 0;
    for (std::size_t x = 0; x < width; ++x) {
        column_first_[x] = columns[x].first;
        column_second_[x] = columns[x].second;
        // Held twice, as mix_gathered's 16-bit lanes need it: 64 becomes 0x00400040.
        column_weights_[x] = columns[x].weight | columns[x].weight << 16;
        columns_blend_ = columns_blend_ || columns[x].weight != 0;
        replication_ = columns[x].first == static_cast<int>(x) / std::max(replication_, 1) &&
                               columns[x].weight == 0
                           ? replication_
                           : 0;
    }
    mixed_row_.assign(static_cast<std::size_t>(picture_width), 0);
    representative_.assign(static_cast<std::size_t>(picture_height), 0);
    repeats_above_.assign(static_cast<std::size_t>(picture_height), -1);
    for (auto& row : cache_) {
        row.assign(width, 0);
    }
    cached_row_[0] = cached_row_[1] = -1;
}

bool Scaler::repeats_above(const std::uint32_t* picture, int row) {
    // The answer is kept until scale_changed or configure marks it unknown with -1. The row must
    // be at least 1, as the one above it is read.
    std::int8_t& known = repeats_above_[row];
    if (known < 0) {
        const std::uint32_t* here = picture + static_cast<std::size_t>(row) * picture_width_;
        known = std::memcmp(here, here - picture_width_,
                            static_cast<std::size_t>(picture_width_) * sizeof *picture) == 0
                    ? 1
                    : 0;
    }
    return known == 1;
}

// Names a run of equal neighbouring rows by its topmost row, so that rows with the same number
// hold the same pixels. If rows 4 to 6 are alike and 3 is not, asking for 6 climbs to 4 and
// records 4 for all three, which spares later calls the climb.
int Scaler::representative(const std::uint32_t* picture, int row) {
    int top = row;
    while (representative_[top] < 0 && top > 0 && repeats_above(picture, top)) {
        --top;
    }
    const int found = representative_[top] >= 0 ? representative_[top] : top;
    std::fill(representative_.begin() + top, representative_.begin() + row + 1, found);
    return found;
}

const std::uint32_t* Scaler::expanded_row(const std::uint32_t* picture, int row,
                                          const std::uint32_t* keep) {
    const int source_row = representative(picture, row);
    for (int slot = 0; slot < 2; ++slot) {
        if (cached_row_[slot] == source_row) {
            return cache_[slot].data();
        }
    }
    // The caller still reads keep, so the other slot is the one overwritten.
    const int slot = cache_[0].data() == keep ? 1 : 0;
    const std::uint32_t* __restrict in =
        picture + static_cast<std::size_t>(source_row) * picture_width_;
    std::uint32_t* __restrict out = cache_[slot].data();
    const int* __restrict first = column_first_.data();
    // The whole width is filled, whatever columns the caller needs, because a later output row may
    // find this row in the cache and need others.
    const int width = width_;
    if (!columns_blend_) {
        for (int x = 0; x < width; ++x) {
            out[x] = in[first[x]];
        }
    } else {
        mix_gathered(in, first, column_second_.data(), column_weights_.data(), out, width);
    }
    cached_row_[slot] = source_row;
    return out;
}

void Scaler::scale(const std::uint32_t* picture, std::uint32_t* out, int out_pitch) {
    scale_changed(picture,
                  std::vector<Span>(static_cast<std::size_t>(picture_height_), {0, picture_width_}),
                  out, out_pitch);
}

Scaler::Span Scaler::output_columns(Span source) const {
    const std::int64_t in = picture_width_, out = width_;
    // One output pixel more on each side allows for those that mix a changed pixel with its
    // neighbour. From 320 to 480 columns, source 100 to 101 gives 150 - 1 and 152 + 1, so 149 to
    // 153.
    Span columns{static_cast<int>(source.begin * out / in) - 1,
                 static_cast<int>((source.end * out + in - 1) / in) + 1};
    if (replication_ != 0) {
        // Whole source pixels, so that widening starts on one.
        columns = {columns.begin / replication_ * replication_,
                   (columns.end + replication_ - 1) / replication_ * replication_};
    }
    return {std::max(columns.begin, 0), std::min(columns.end, width_)};
}

// Returns the bands of output it wrote. out must still hold the result of earlier calls, because
// unchanged rows and the columns outside a span are left as they are. out_pitch counts pixels, not
// bytes.
std::vector<Scaler::Rect> Scaler::scale_changed(const std::uint32_t* picture,
                                                const std::vector<Span>& changed,
                                                std::uint32_t* out, int out_pitch) {
    cached_row_[0] = cached_row_[1] = -1;  // a new picture
    std::fill(representative_.begin(), representative_.end(), -1);
    for (int row = 0; row < picture_height_; ++row) {
        if (!changed[row].empty()) {
            // A row takes part in two comparisons, with the row above and with the one below, so
            // both answers are dropped.
            repeats_above_[row] = -1;
            if (row + 1 < picture_height_) {
                repeats_above_[row + 1] = -1;
            }
        }
    }
    std::vector<Rect> written;
    const std::uint32_t* previous_out = nullptr;  // the row above, when written by this call
    for (int y = 0; y < height_; ++y, out += out_pitch) {
        const Tap& tap = rows_[y];
        const Span a = changed[tap.first], b = changed[tap.second];
        if (a.empty() && b.empty()) {
            previous_out = nullptr;
            continue;
        }
        const Span source = Span::joined(a, b);
        const Span columns = output_columns(source);
        const Tap& above = rows_[std::max(y - 1, 0)];
        const bool same_as_above =
            previous_out != nullptr && above.weight == tap.weight &&
            representative(picture, above.first) == representative(picture, tap.first) &&
            representative(picture, above.second) == representative(picture, tap.second);
        if (same_as_above) {
            // Most output rows repeat the one above (a source row several rows tall, or rows
            // that repeat in the picture), which is whole on the surface: a copy.
            std::memcpy(out + columns.begin, previous_out + columns.begin,
                        static_cast<std::size_t>(columns.end - columns.begin) * sizeof *out);
        } else if (replication_ != 0) {
            scale_row_rows_first(picture, y, columns, out);
        } else {
            scale_row_columns_first(picture, y, columns, out);
        }
        previous_out = out;
        add_row(written, y, columns);
    }
    return written;
}

void Scaler::add_row(std::vector<Rect>& rects, int y, Span columns) {
    // Rows come in ascending order, so comparing with the last rectangle is enough: rows 10 and 11
    // make one from 10 to 12. Its joined columns may take in some that a row did not write.
    if (!rects.empty() && rects.back().bottom == y) {
        Rect& last = rects.back();
        last.bottom = y + 1;
        last.columns = Span::joined(last.columns, columns);
    } else {
        rects.push_back({y, y + 1, columns});
    }
}

void Scaler::scale_row_columns_first(const std::uint32_t* picture, int y, Span columns,
                                     std::uint32_t* out) {
    const Tap& tap = rows_[y];
    const std::uint32_t* first = expanded_row(picture, tap.first, nullptr);
    const int count = columns.end - columns.begin;
    // Mixing two equal rows would give the same row back, so a copy does.
    if (tap.weight == 0 ||
        representative(picture, tap.first) == representative(picture, tap.second)) {
        std::memcpy(out + columns.begin, first + columns.begin,
                    static_cast<std::size_t>(count) * sizeof *out);
        return;
    }
    // Passing first as keep stops this call from overwriting the row it is about to be mixed with.
    const std::uint32_t* second = expanded_row(picture, tap.second, first);
    mix_rows(first + columns.begin, second + columns.begin, tap.weight, out + columns.begin, count);
}

void Scaler::scale_row_rows_first(const std::uint32_t* picture, int y, Span columns,
                                  std::uint32_t* out) {
    const auto row_of = [&](int source_row) {
        return picture + static_cast<std::size_t>(source_row) * picture_width_;
    };
    // The columns start and end on whole source pixels here (output_columns).
    const int begin = columns.begin / replication_;
    const int count = (columns.end - columns.begin) / replication_;
    const Tap& tap = rows_[y];
    const std::uint32_t* row = row_of(tap.first) + begin;
    if (tap.weight != 0 &&
        representative(picture, tap.first) != representative(picture, tap.second)) {
        // Mixing at the picture's width costs count pixels rather than count * replication_.
        // Without it, row still points straight into the picture.
        mix_rows(row, row_of(tap.second) + begin, tap.weight, mixed_row_.data(), count);
        row = mixed_row_.data();
    }
    replicate(row, out + columns.begin, count, replication_);
}

}  // namespace host
