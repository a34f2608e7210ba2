// The two image formats. Both are byte layouts (16-bit fields least significant byte first), so
// an image is named by a pointer to its first byte.
#pragma once

#include <cstdint>

namespace intro {

// width (2 bytes), total (2 bytes), then `total` colour indices row by row; 0 is transparent.
using BlockImage = std::uint8_t;

// count (2 bytes), then `count` items alternating skip (2 bytes) and run (length L, 2 bytes,
// then L pixel bytes), starting with a skip.
using SpanImage = std::uint8_t;

}  // namespace intro
