#include "host/realtime/server_scaling.h"

#include <algorithm>

namespace host {

namespace {

constexpr std::int64_t fixed_one = 1 << 16;

// The source pixel under output pixel `o`'s centre, when that centre lies far enough inside it
// that the server's fixed point (a step rounded to 1/65,536, the products rounded, a 1/65,536
// taken off before flooring) cannot move it onto the next; else -1.
int source_under_centre(std::int64_t o, std::int64_t source_size, std::int64_t output_size) {
    const std::int64_t numerator = (2 * o + 1) * source_size, denominator = 2 * output_size;
    const std::int64_t inside = numerator % denominator;
    const std::int64_t margin = std::min(inside, denominator - inside);
    // The error, in source pixels, is at most (o + 1/2) / 2^17 + 2 / 2^16.
    if (margin * 4 * fixed_one <= denominator * (2 * o + 9)) {
        return -1;
    }
    return static_cast<int>(numerator / denominator);
}

std::int32_t fixed_step(std::int64_t source_size, std::int64_t output_size) {
    return static_cast<std::int32_t>((source_size * fixed_one + output_size / 2) / output_size);
}

}  // namespace

std::optional<ServerScaling> ServerScaling::plan(int picture_width, int picture_height,
                                                 const Layout& layout) {
    if (picture_width <= 0 || picture_height <= 0 || layout.width % picture_width != 0 ||
        layout.height < picture_height) {
        return std::nullopt;
    }
    ServerScaling scaling;
    scaling.factor_ = layout.width / picture_width;
    for (int x = 0; x < layout.width; ++x) {
        if (source_under_centre(x, picture_width, layout.width) != x / scaling.factor_) {
            return std::nullopt;
        }
    }
    scaling.rows_ = Scaler::taps(picture_height, layout.height);
    scaling.mix_of_row_.assign(scaling.rows_.size(), -1);
    for (int y = 0; y < layout.height; ++y) {
        const Scaler::Tap& tap = scaling.rows_[y];
        if (tap.weight != 0) {
            scaling.mix_of_row_[y] = static_cast<int>(scaling.mixes_.size());
            scaling.mixes_.push_back({y, tap.first, tap.second, tap.weight});
        } else if (source_under_centre(y, picture_height, layout.height) != tap.first) {
            return std::nullopt;
        }
    }
    scaling.column_step_ = fixed_step(picture_width, layout.width);
    scaling.row_step_ = fixed_step(picture_height, layout.height);
    return scaling;
}

ServerScaling::Work ServerScaling::work_for(const std::vector<Scaler::Span>& changed) const {
    Work work;
    for (int y = 0; y < static_cast<int>(rows_.size()); ++y) {
        const Scaler::Tap& tap = rows_[y];
        const Scaler::Span a = changed[tap.first];
        const Scaler::Span b = tap.weight != 0 ? changed[tap.second] : Scaler::Span{0, 0};
        if (a.empty() && b.empty()) {
            continue;
        }
        const Scaler::Span source = Scaler::Span::joined(a, b);
        Scaler::add_row(work.sampled, y, {source.begin * factor_, source.end * factor_});
        if (mix_of_row_[y] >= 0) {
            work.mixed.push_back({mix_of_row_[y], source, {}});
        }
    }
    // Each mix over the whole width of its rectangle, known once the rectangle is.
    auto rect = work.sampled.begin();
    for (Remix& remix : work.mixed) {
        const int y = mixes_[remix.index].output_row;
        while (rect->bottom <= y) {
            ++rect;
        }
        remix.columns = rect->columns;
    }
    return work;
}

}  // namespace host
