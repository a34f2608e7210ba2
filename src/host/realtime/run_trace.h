// A live host's account of its run, for tests that hold it against a capture of the same
// moments (tests/tools/trace_match.sh).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "pc/picture.h"
#include "pc/timing.h"

namespace host {

// Lines: the PC's "time-of-day SECONDS" at power-on, "refresh N DIGEST" for each picture handed
// over (as the digest program writes it), "key SECONDS:CODE" for each scancode the PC took (the
// capture's --key for the same moment); and the PC's sound (16-bit mono, chip rate).
class RunTrace {
  public:
    using LineSink = std::function<void(std::string_view)>;
    using SoundSink = std::function<void(std::span<const std::int16_t>)>;

    RunTrace() = default;  // off
    RunTrace(LineSink lines, SoundSink sound);
    // With VARNSEL_TRACE naming a file that can be written: the lines there, the sound in
    // FILE.raw. Off otherwise.
    static RunTrace to_file_from_environment();

    void power_on(std::uint32_t time_of_day);
    void picture(const pc::Picture& picture);
    void keys(pc::PitTime time, std::span<const std::uint8_t> scancodes);
    void sound(std::span<const std::int16_t> samples);

  private:
    LineSink lines_;
    SoundSink sound_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace host
