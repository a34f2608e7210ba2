// The PC's time base. Machine time counts the timer chip's input clock, 1,193,182 Hz (a twelfth
// of 14.31818 MHz). The timer tick and the VGA refresh are both fixed in it.
#pragma once

#include <cstdint>

namespace pc {

// The rule of time, in every host: the machine's time moves on only where the program waits or
// polls (the retrace wait, the tick's halt, the timed wait, a poll turned into a wait), from
// event to event; the work between two waits takes none. A live host decides only how long each
// wait lasts in real time. So a live run shows, refresh for refresh and sample for sample, what
// the virtual clock shows for the same key times. (On a real PC, the DOS build, time passes in
// the work too.)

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
// When refresh 1 begins (17,025 counts): one refresh, in the whole counts of the clock.
inline constexpr PitTime counts_per_refresh = line_time(lines_per_refresh);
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
// Seconds as the nearest count, as a person writes a moment of the show (the capture's --key).
inline constexpr PitTime seconds_to_counts(double seconds) {
    const double counts = seconds * static_cast<double>(pit_hz);
    return static_cast<PitTime>(counts < 0 ? counts - 0.5 : counts + 0.5);
}
// A real duration as the machine's clock counts it, rounded down; split so that a long run
// cannot overflow the product.
inline constexpr PitTime nanoseconds_to_counts(std::int64_t ns) {
    constexpr std::int64_t per_second = 1'000'000'000;
    return (ns / per_second) * pit_hz + (ns % per_second) * pit_hz / per_second;
}
inline constexpr std::int64_t counts_to_nanoseconds(PitTime t) {
    constexpr std::int64_t per_second = 1'000'000'000;
    return (t / pit_hz) * per_second + (t % pit_hz) * per_second / pit_hz;
}
inline constexpr double counts_to_seconds(PitTime t) {
    return static_cast<double>(t) / pit_hz;
}

}  // namespace pc
