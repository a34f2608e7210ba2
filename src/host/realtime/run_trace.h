// A live host's account of its run, for tests that hold it against a capture of the same
// moments (tests/tools/trace_match.sh).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/picture.h"
#include "pc/timing.h"
#include "system/result.h"

namespace host {

// "refresh N DIGEST": a picture's line in the trace and in the digest program's answer.
std::string refresh_line(std::uint64_t refresh, std::uint64_t digest);

// Lines: the PC's "time-of-day SECONDS" at power-on, "refresh N DIGEST" for each picture handed
// over (as the digest program writes it), "key SECONDS:CODE" for each scancode the PC took (the
// capture's --key for the same moment); and the PC's sound (16-bit mono, chip rate).
class RunTrace {
  public:
    using LineSink = std::function<void(std::string_view)>;
    using SoundSink = std::function<void(std::span<const std::int16_t>)>;
    // One line for the user, without the program's name.
    using Report = std::function<void(const std::string&)>;

    RunTrace() = default;  // off
    RunTrace(LineSink lines, SoundSink sound);
    // The lines in the file at `path`, the sound in `path`.raw. Fails with the reason before the
    // run when either cannot be opened (a pipe without a reader included: the run never waits
    // for one); a write that fails later is reported once, and the trace ends there.
    static sys::Result<RunTrace> to_files(const std::string& path, const Report& report);
    // With VARNSEL_TRACE set: to_files, or off when it fails, which is reported.
    static RunTrace to_file_from_environment(const Report& report);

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
