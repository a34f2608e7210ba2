// Where two rows of a picture differ: the window and the page scale and send only that part of
// each row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/realtime/scaler.h"

namespace host {

// The bytes [first, end) from the first to the last at which two runs of `size` bytes differ;
// first >= end when they are the same.
struct ByteSpan {
    std::size_t first, end;
};
ByteSpan differing_bytes(const void* now, const void* before, std::size_t size);

// The columns from the first to the last where two rows of `width` pixels differ; empty when
// they do not.
template <typename Pixel>
Scaler::Span changed_columns(const Pixel* now, const Pixel* before, int width) {
    const ByteSpan bytes =
        differing_bytes(now, before, static_cast<std::size_t>(width) * sizeof *now);
    if (bytes.first >= bytes.end) {
        return {0, 0};
    }
    return {static_cast<int>(bytes.first / sizeof *now),
            static_cast<int>((bytes.end + sizeof *now - 1) / sizeof *now)};
}

}  // namespace host
