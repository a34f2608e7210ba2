/*
 * Finds the smallest byte range that covers every difference between two runs of equal length,
 * comparing eight-byte words from the front and then from the back and counting zero bits to reach
 * the exact byte.
 */
#include "host/realtime/changed_columns.h"

#include <bit>
#include <cstring>

namespace host {

namespace {

static_assert(std::endian::native == std::endian::little,
              "a word's first byte in memory is taken for its lowest");

std::uint64_t word_at(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

ByteSpan differing_bytes(const void* now, const void* before, std::size_t size) {
    const auto* a = static_cast<const unsigned char*>(now);
    const auto* b = static_cast<const unsigned char*>(before);
    // Most rows are the same, which the library's comparison tells fastest; the rest are
    // searched eight bytes at a time from each end.
    if (std::memcmp(a, b, size) == 0) {
        return {0, 0};
    }
    constexpr std::size_t word = sizeof(std::uint64_t);
    std::size_t first = 0;
    for (;; first += word) {
        if (first + word > size) {
            // No bound is needed: memcmp found a difference and the bytes before first are equal,
            // so one lies ahead.
            while (a[first] == b[first]) {
                ++first;
            }
            break;
        }
        if (const std::uint64_t diff = word_at(a + first) ^ word_at(b + first); diff != 0) {
            // The lowest set bit lies in the first differing byte: a diff of 0x50000 has 16 zero
            // bits below it, so 2 bytes.
            first += static_cast<std::size_t>(std::countr_zero(diff)) / 8;
            break;
        }
    }
    std::size_t end = size;
    for (;; end -= word) {
        if (end < first + word) {
            // The byte at first differs, so this stops with end at least first + 1.
            while (a[end - 1] == b[end - 1]) {
                --end;
            }
            break;
        }
        if (const std::uint64_t diff = word_at(a + end - word) ^ word_at(b + end - word);
            diff != 0) {
            end -= static_cast<std::size_t>(std::countl_zero(diff)) / 8;
            break;
        }
    }
    return {first, end};
}

}  // namespace host
