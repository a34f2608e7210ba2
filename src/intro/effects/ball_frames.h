// The 32 images of the spiral's balls, from the largest (frame 0) down to an empty one
// (frame 31). All are cut from one shaded disc, the ring map, by leaving out its outer rings.
#pragma once

#include "intro/screen/images.h"

namespace intro {

inline constexpr int ball_frame_count = 32;
inline constexpr int ball_map_rows = 16;
inline constexpr int ball_map_columns = 15;

// Row by row from the image origin: a digit is the ring of the pixel, drawn in colour
// 16 + 2 x ring; a dot is a pixel that no frame draws. Ring 7, the centre, lies 7 columns right
// of and 8 rows below the origin.
inline constexpr char BallRingMap[ball_map_rows][ball_map_columns + 1] = {
    ".......0.......",  //
    "..00000100000..",  //
    ".0011112111100.",  //
    ".0112223222110.",  //
    ".0122334332210.",  //
    ".0123344433210.",  //
    ".0123445443210.",  //
    "012344555443210",  //
    "012345676543210",  //
    "012344555443210",  //
    ".0123445443210.",  //
    ".0123344433210.",  //
    ".0122334332210.",  //
    ".0112223222110.",  //
    ".0011112111100.",  //
    "..00000100000..",  //
};

struct BallFrameTable {
    const SpanImage* frames[ball_frame_count];
    constexpr const SpanImage* operator[](int frame) const { return frames[frame]; }
};

extern const BallFrameTable BallFrames;

}  // namespace intro
