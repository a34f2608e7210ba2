// Which refresh each frame of a video shows: the run's refreshes come in as it goes, those of
// the range asked for are kept, and each frame shows the latest come by its moment
// (frame_moments.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "host/video/frame_moments.h"
#include "host/video/video_output.h"
#include "pc/picture.h"
#include "system/result.h"

namespace host {

class ShownRefreshes {
  public:
    // Shows a picture in the next frame.
    using Show = std::function<sys::Status(const pc::Picture&)>;

    ShownRefreshes(const VideoSettings& settings, Show show)
        : path_(settings.path),
          first_(settings.first_refresh),
          last_(settings.last_refresh),
          moments_(settings.first_refresh, settings.fps),
          show_(std::move(show)) {}

    std::uint64_t frames() const { return frames_; }
    // The end of the last refresh asked for; INT64_MAX when the range is open.
    pc::PitTime range_end() const {
        return last_ == UINT64_MAX ? INT64_MAX : pc::refresh_time(last_ + 1);
    }

    sys::Status picture(const pc::Picture& picture) {
        if (picture.refresh < first_ || picture.refresh > last_) {
            return sys::Status::success();
        }
        if (const sys::Status shown = show_until(pc::refresh_time(picture.refresh)); !shown) {
            return shown;
        }
        pending_ = picture;
        return sys::Status::success();
    }

    // The refresh on show as the run ends is one of its pictures, as a PNG would be. A video
    // without a picture plays nowhere: that fails, and so none is left behind.
    sys::Status finish(pc::PitTime end_time) {
        if (const sys::Status shown = show_until(std::min(end_time + 1, range_end())); !shown) {
            return shown;
        }
        if (frames_ == 0) {
            char ended[32];
            std::snprintf(ended, sizeof ended, "%.3f", pc::counts_to_seconds(end_time));
            return sys::Failure{path_ + ": no video: the run ended at " + ended +
                                " s, before the first picture it was to show"};
        }
        return sys::Status::success();
    }

  private:
    // Shows the pending refresh in every frame whose moment comes before `time`.
    sys::Status show_until(pc::PitTime time) {
        while (pending_ && moments_.at(frames_) < time) {
            if (const sys::Status shown = show_(*pending_); !shown) {
                return shown;
            }
            ++frames_;
        }
        return sys::Status::success();
    }

    std::string path_;  // for messages
    std::uint64_t first_, last_;
    FrameMoments moments_;
    Show show_;
    std::optional<pc::Picture> pending_;  // the latest refresh seen, not yet shown by a frame
    std::uint64_t frames_ = 0;
};

}  // namespace host
