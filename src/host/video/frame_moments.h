// When each frame of a video is shown: at the show's own rate each refresh is a frame, at
// another rate frame k is the moment k / fps after the first refresh, and shows the refresh on
// screen then.
#pragma once

#include <cstdint>

#include "pc/timing.h"

namespace host {

class FrameMoments {
  public:
    // fps 0: the show's own rate.
    FrameMoments(std::uint64_t first_refresh, int fps) : first_(first_refresh), fps_(fps) {}

    pc::PitTime at(std::uint64_t frame) const {
        if (fps_ == 0) {
            return pc::refresh_time(first_ + frame);
        }
        return pc::refresh_time(first_) +
               static_cast<pc::PitTime>(frame) * pc::pit_hz / static_cast<pc::PitTime>(fps_);
    }

  private:
    std::uint64_t first_;
    int fps_;
};

}  // namespace host
