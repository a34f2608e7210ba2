/*
 * Shows a capture's progress as one terminal line that is redrawn over itself as pictures arrive.
 * A picture leads to a redraw only once the update interval has passed since the last one. The
 * length of the text shown is kept, so that the next redraw or clear() can blank what it leaves
 * behind.
 */
#include "host/virtual/progress_line.h"

#include <algorithm>

#include "system/file_calls.h"

namespace host {

namespace {
constexpr auto update_every = std::chrono::milliseconds(250);
}  // namespace

ProgressLine::ProgressLine(std::FILE* terminal, pc::PitTime stop_time, Written written)
    : terminal_(terminal != nullptr && sys::file_calls::is_terminal(fileno(terminal)) ? terminal
                                                                                      : nullptr),
      stop_time_(stop_time),
      written_(std::move(written)) {}

std::string ProgressLine::line(std::uint64_t refresh, Clock::duration elapsed) const {
    const pc::PitTime reached = pc::refresh_time(refresh);
    const double seconds = pc::counts_to_seconds(reached);
    const double worked = std::chrono::duration<double>(elapsed).count();
    // Zero when no time has passed, which avoids a division by zero and leaves out the time left
    // below.
    const double speed = worked > 0 ? seconds / worked : 0;
    char text[160];
    std::snprintf(text, sizeof text, "%.1f of %.1f s, %s, %.1fx real time", seconds,
                  pc::counts_to_seconds(stop_time_), written_(refresh).c_str(), speed);
    std::string result = text;
    if (speed > 0) {
        // With 20 s of a 70 s run reached after 10 s of work, the speed is 2 and the 50 s left
        // take 25 s. Past the stop time this stays at 0.
        const double left = pc::counts_to_seconds(std::max<pc::PitTime>(stop_time_ - reached, 0));
        std::snprintf(text, sizeof text, ", %.0f s left", left / speed);
        result += text;
    }
    return result;
}

sys::Status ProgressLine::picture(const pc::Picture& picture) {
    if (terminal_ == nullptr) {
        return sys::Status::success();
    }
    const Clock::time_point now = Clock::now();
    if (now < next_update_) {
        return sys::Status::success();
    }
    next_update_ = now + update_every;
    const std::string text = "varnsel-capture: " + line(picture.refresh, now - start_);
    // Spaces over what the longer line before left.
    const std::size_t pad = shown_length_ > text.size() ? shown_length_ - text.size() : 0;
    std::fprintf(terminal_, "\r%s%*s", text.c_str(), static_cast<int>(pad), "");
    std::fflush(terminal_);
    shown_length_ = text.size();
    return sys::Status::success();
}

sys::Status ProgressLine::finish(pc::PitTime end_time) {
    (void)end_time;
    clear();
    return sys::Status::success();
}

// Both finish() and the destructor come here; the length set to 0 makes a second call write
// nothing.
void ProgressLine::clear() {
    if (terminal_ != nullptr && shown_length_ > 0) {
        std::fprintf(terminal_, "\r%*s\r", static_cast<int>(shown_length_), "");
        std::fflush(terminal_);
    }
    shown_length_ = 0;
}

}  // namespace host
