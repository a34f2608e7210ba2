/*
 * Hands out real-mode blocks by moving a segment forward and counting down the free paragraphs.
 */
#include "pc/memory.h"

#include <algorithm>

namespace pc {

namespace {
constexpr std::uint16_t block_header = 4;
constexpr std::uint32_t conventional_end_segment = 0xA000;
}  // namespace

DosMemory::DosMemory(std::uint32_t free_bytes)
    : free_paragraphs_(std::min<std::uint32_t>(free_bytes / 16,
                                               conventional_end_segment - first_free_segment)) {}

intro::hw::FarPointer DosMemory::allocate(std::uint32_t bytes) {
    // The header is added and the sum rounded up to 16-byte paragraphs: 12 bytes give 31 / 16 = 1,
    // 13 give 32 / 16 = 2.
    const std::uint32_t paragraphs = (bytes + block_header + 15) / 16;
    if (bytes == 0 || paragraphs > free_paragraphs_) {
        return {0, 0};
    }
    const intro::hw::FarPointer block{next_segment_, block_header};
    next_segment_ = static_cast<std::uint16_t>(next_segment_ + paragraphs);
    free_paragraphs_ -= paragraphs;
    return block;
}

}  // namespace pc
