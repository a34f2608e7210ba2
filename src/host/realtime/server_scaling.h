// The picture scaled by a display server's nearest sampling (a transform on an X RENDER picture)
// where that gives the scaler's own pixels: each source column a whole number of output columns,
// each output row either one source row or two mixed, the mixed rows made by the program at the
// picture's width and only widened by the server.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/realtime/scaler.h"
#include "host/realtime/scaling.h"

namespace host {

class ServerScaling {
  public:
    // None where the server's sampling would not give the scaler's pixels: a source column not
    // a whole number of output columns, a window smaller than the picture, or an output pixel
    // whose centre lies too near a source pixel's edge for the server's 16.16 fixed point.
    static std::optional<ServerScaling> plan(int picture_width, int picture_height,
                                             const Layout& layout);

    // Source pixels per output column and per output row, in 16.16 fixed point: the transform.
    std::int32_t column_step() const { return column_step_; }
    std::int32_t row_step() const { return row_step_; }
    // Output columns per source column.
    int factor() const { return factor_; }

    // An output row that mixes two source rows.
    struct Mix {
        int output_row, first, second;
        std::uint32_t weight;  // of the second, out of 256
    };
    // Top first.
    const std::vector<Mix>& mixes() const { return mixes_; }

    // A mix made again (the source columns that changed) and drawn over its row of a sampled
    // rectangle (the rectangle's output columns, which the sampling wrote with unmixed pixels).
    struct Remix {
        int index;  // into mixes()
        Scaler::Span source, columns;
    };
    // What a picture's changes (one span of source columns a source row) need: the output
    // rectangles to sample again from the picture, top first, and the mixes in them.
    struct Work {
        std::vector<Scaler::Rect> sampled;
        std::vector<Remix> mixed;
    };
    Work work_for(const std::vector<Scaler::Span>& changed) const;

  private:
    int factor_ = 0;
    std::int32_t column_step_ = 0, row_step_ = 0;
    std::vector<Scaler::Tap> rows_;
    std::vector<Mix> mixes_;
    std::vector<int> mix_of_row_;  // each output row's index in mixes_, or -1
};

}  // namespace host
