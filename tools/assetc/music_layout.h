// The HSC-Tracker module layout that the music compiler fills.
#pragma once

#include <cstddef>

namespace assetc::music {

inline constexpr std::size_t instrument_count = 128;
inline constexpr std::size_t instrument_size = 12;
// 128 * 12 = 1536.
inline constexpr std::size_t order_list_offset = instrument_count * instrument_size;
// Counts the end marker, so 50 entries are left for patterns.
inline constexpr std::size_t order_list_size = 51;
// 1536 + 51 = 1587.
inline constexpr std::size_t pattern_offset = order_list_offset + order_list_size;
inline constexpr int pattern_count = 17;
inline constexpr int rows_per_pattern = 64;
inline constexpr int channel_count = 9;
// 64 rows of 9 channels with 2 bytes each make 1152 bytes.
inline constexpr std::size_t pattern_size = rows_per_pattern * channel_count * 2;
// 1587 + 17 * 1152 = 21171 bytes.
inline constexpr std::size_t module_size = pattern_offset + pattern_count * pattern_size;

// The stored byte is the pitch plus one, which leaves 0 free for a cell without a note.
inline constexpr int note_count = 96;  // C0..B7, stored as 01h..60h
inline constexpr unsigned key_off = 0x7F;
inline constexpr unsigned set_instrument = 0x80;
inline constexpr unsigned order_end = 0xFF;

}  // namespace assetc::music
