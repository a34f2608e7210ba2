#pragma once

#include <cstdint>

namespace intro {

// Each frame buffer's memory request: 64,000 bytes and a paragraph to start it on.
inline constexpr std::uint32_t buffer_request_bytes = 64'016;

// The whole program outside the tick: the checks, the set-up, the show, the tear-down and the
// end screen.
void run_intro();

// Where a frame buffer starts within the block that the allocator gave: the paragraph after
// the one in which the block begins.
std::uint16_t buffer_segment(std::uint16_t block_segment, std::uint16_t block_offset);

}  // namespace intro
