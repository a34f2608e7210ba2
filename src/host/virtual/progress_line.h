// The progress of a long capture on a terminal: one line on standard error, rewritten in place
// a few times a second with the moment reached of the run's length, what was written, the
// speed and the time left. Nothing at all when standard error is not a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "host/virtual/capture_output.h"

namespace host {

class ProgressLine : public CaptureOutput {
  public:
    using Clock = std::chrono::steady_clock;
    // `written` says what was written by the time the refresh given is on show ("120 PNG
    // files").
    using Written = std::function<std::string(std::uint64_t refresh)>;
    ProgressLine(std::FILE* terminal, pc::PitTime stop_time, Written written);
    ~ProgressLine() override { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    sys::Status picture(const pc::Picture& picture) override;
    // Clears the line, so that what follows starts on an empty one.
    sys::Status finish(pc::PitTime end_time) override;

    // The line for a moment reached after `elapsed` of work.
    std::string line(std::uint64_t refresh, Clock::duration elapsed) const;

  private:
    void clear();

    std::FILE* terminal_;  // null: not a terminal, nothing is shown
    pc::PitTime stop_time_;
    Written written_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point next_update_ = start_;
    std::size_t shown_length_ = 0;
};

}  // namespace host
