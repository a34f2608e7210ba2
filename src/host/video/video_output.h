// A video file of a capture run, whichever kind its name asks for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/virtual/capture_output.h"

namespace host {

struct VideoSettings {
    std::string path;  // ends in .mp4, .webm, .mkv or .gif
    int width = 1600, height = 1200;
    int fps = 0;  // 0: each refresh a frame
    bool lossless = false;
    std::uint64_t first_refresh = 0;
    std::uint64_t last_refresh = UINT64_MAX;
};

class VideoOutput : public CaptureOutput {
  public:
    virtual std::uint64_t frames_written() const = 0;
};

// A word for the user before a run whose video would likely not fit where it goes: about how
// much `seconds` of it take, as the show's pictures compress, against the space free there.
std::optional<std::string> video_space_warning(const VideoSettings& settings, double seconds);

// Fails before anything is written: an unknown ending, a codec the libraries lack, a file that
// cannot be made.
sys::Result<std::unique_ptr<VideoOutput>> open_video(const VideoSettings& settings);

}  // namespace host
