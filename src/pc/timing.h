// The PC's time base. Machine time counts the timer chip's input clock, 1,193,182 Hz (a twelfth
// of 14.31818 MHz). The timer tick and the VGA refresh are both fixed in it.
#pragma once

#include <cstdint>

namespace pc {

using PitTime = std::int64_t;

inline constexpr PitTime pit_hz = 1'193'182;
inline constexpr PitTime counts_per_tick = 65'536;  // about 18.2065 ticks a second

inline constexpr PitTime tick_time(std::int64_t tick_number) {
    return tick_number * counts_per_tick;
}

// The VGA refresh: 800 dots a line at 25.175 MHz, 449 lines a refresh (70.086 Hz). Lines 0..399
// are shown; the vertical retrace (bit 3 of the input status) covers lines 412..414.
inline constexpr int lines_per_refresh = 449;
inline constexpr int displayed_lines = 400;
inline constexpr int retrace_first_line = 412;
inline constexpr int retrace_end_line = 415;  // the first line after the retrace
// A line lasts 800 / 25,175,000 s = 4,772,728 / 125,875 PIT counts.
inline constexpr std::int64_t line_numerator = 4'772'728;
inline constexpr std::int64_t line_denominator = 125'875;

// The time at which a line (counted from power-on over all refreshes) begins: the first whole
// count at or after its exact start, so that time t lies in line floor(t * den / num).
inline constexpr PitTime line_time(std::int64_t line) {
    return (line * line_numerator + line_denominator - 1) / line_denominator;
}
inline constexpr std::int64_t line_at(PitTime time) {
    return time * line_denominator / line_numerator;
}
// The moment refresh n's display period begins: when the host is given its picture.
inline constexpr PitTime refresh_time(std::uint64_t refresh) {
    return line_time(static_cast<std::int64_t>(refresh) * lines_per_refresh);
}

// The FM chip makes one sample every 288 cycles of 3.579545 MHz, that is every 24 PIT counts
// (49,716 Hz).
inline constexpr PitTime counts_per_fm_sample = 24;
inline constexpr int fm_sample_rate = 49'716;

inline constexpr PitTime milliseconds_to_counts(std::int64_t ms) {
    return ms * pit_hz / 1000;
}
inline constexpr double counts_to_seconds(PitTime t) {
    return static_cast<double>(t) / pit_hz;
}

}  // namespace pc
