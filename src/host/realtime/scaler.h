// Scales a picture into the window's 4:3 rectangle as sharply as the size allows: only output
// pixels that straddle two source pixels are blended, and no pixel is widened unevenly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/realtime/scaling.h"

namespace host {

// Each output pixel takes the source pixels it covers by how much it covers them; a whole-number
// scale is a plain copy, and smaller than the picture it samples the nearest two. Each source row
// is scaled across once into a small cache (a row that repeats the one above is not scaled
// again), and each output row is a copy of one cached row or a blend of two; the blends work on
// several colour channels at a time in vector code.
class Scaler {
  public:
    // Prepares for pictures of the given size shown in `layout` (its width and height).
    void configure(int picture_width, int picture_height, const Layout& layout);
    // Writes the scaled picture: `out` points at the rectangle's top-left pixel, rows
    // `out_pitch` pixels apart.
    void scale(const std::uint32_t* picture, std::uint32_t* out, int out_pitch);

    // Columns [begin, end) of a row; empty when begin >= end.
    struct Span {
        int begin, end;
        bool empty() const { return begin >= end; }
        // The smallest span that holds both; either may be empty.
        static Span joined(Span a, Span b) {
            return a.empty()   ? b
                   : b.empty() ? a
                               : Span{std::min(a.begin, b.begin), std::max(a.end, b.end)};
        }
    };
    // A rectangle of output written: rows [top, bottom), columns `columns`.
    struct Rect {
        int top, bottom;
        Span columns;
    };
    // Output row `y`'s `columns` added to rectangles made top first: the last one grows over it
    // where it ends just above.
    static void add_row(std::vector<Rect>& rects, int y, Span columns);
    // Like scale, but writes only the output pixels made from the source pixels in `changed`
    // (one span a source row), and what the surface then needs no other pixel of; returns the
    // rectangles written, top first. `changed` holds every pixel that differs from the picture
    // of the call before (after configure, of the last scale).
    std::vector<Rect> scale_changed(const std::uint32_t* picture, const std::vector<Span>& changed,
                                    std::uint32_t* out, int out_pitch);

    bool configured_for(int picture_width, int picture_height, const Layout& layout) const {
        return picture_width == picture_width_ && picture_height == picture_height_ &&
               layout.width == width_ && layout.height == height_;
    }

    // For one output coordinate: the source pixel, its neighbour and the neighbour's weight
    // out of 256 (0: the source pixel alone).
    struct Tap {
        int first, second;
        std::uint32_t weight;
    };
    static std::vector<Tap> taps(int source_size, int output_size);

  private:
    // When the columns are whole copies of source columns, mixing the rows first and then
    // widening gives the same pixels as the other way round, with a third of the mixing.
    void scale_row_rows_first(const std::uint32_t* picture, int y, Span columns,
                              std::uint32_t* out);
    void scale_row_columns_first(const std::uint32_t* picture, int y, Span columns,
                                 std::uint32_t* out);
    // The output columns that the source columns `source` reach, and a pixel more each side.
    Span output_columns(Span source) const;
    // The first of the equal rows above and including `row`: such rows are scaled across once,
    // and mixing two equal rows is a copy. Text mode repeats most of its rows. Found only for
    // the rows a picture's changes reach, and kept for the rest of the picture.
    int representative(const std::uint32_t* picture, int row);
    // Whether a row equals the one above, compared once and kept until a change touches either.
    bool repeats_above(const std::uint32_t* picture, int row);
    // A source row scaled across, from the cache when it (or a row it repeats) is there; never
    // evicts `keep`.
    const std::uint32_t* expanded_row(const std::uint32_t* picture, int row,
                                      const std::uint32_t* keep);

    int picture_width_ = 0, picture_height_ = 0, width_ = 0, height_ = 0;
    std::vector<Tap> rows_;
    std::vector<int> column_first_, column_second_;
    std::vector<std::uint32_t> column_weights_;  // each column's weight, in both 16-bit halves
    bool columns_blend_ = false;                 // some output column mixes two source columns
    int replication_ = 0;  // each source column this many output columns wide; 0: not so
    // Each source row's first equal row above, or itself; -1 where not yet known.
    std::vector<int> representative_;
    // Each source row against the one above: 1 equal, 0 not, -1 not yet compared.
    std::vector<std::int8_t> repeats_above_;
    std::vector<std::uint32_t> mixed_row_;  // two source rows mixed, at the source's width
    std::vector<std::uint32_t> cache_[2];   // two source rows, scaled across
    int cached_row_[2] = {-1, -1};
};

// Colour bytes of two rows mixed by one weight (0..256) of the second, as the scaler mixes rows.
void mix_rows(const std::uint32_t* a, const std::uint32_t* b, unsigned weight, std::uint32_t* out,
              int pixels);

// The two colours mixed, `weight` (0..256) of the second: two channels at a time.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t red_blue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8;
    const std::uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8;
    return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace host
