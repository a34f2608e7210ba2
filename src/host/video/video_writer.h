// A video of a capture run with its sound, through FFmpeg's libraries: the container and codecs
// from the file's name, each refresh scaled as the window scales it, the sound resampled to
// the codec's rate and starting at the first frame's moment.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/virtual/capture_output.h"

namespace host {

struct VideoSettings {
    std::string path;  // ends in .mp4, .webm or .mkv
    int width = 1600, height = 1200;
    int fps = 0;  // 0: each refresh a frame
    bool lossless = false;
    std::uint64_t first_refresh = 0;
    std::uint64_t last_refresh = UINT64_MAX;
};

// A word for the user before a run whose video would likely not fit where it goes: about how
// much `seconds` of it take, as the show's pictures compress, against the space free there.
std::optional<std::string> video_space_warning(const VideoSettings& settings, double seconds);

class VideoWriter : public CaptureOutput {
  public:
    // Fails before anything is written: an unknown ending, a codec the libraries lack, a file
    // that cannot be made.
    static sys::Result<std::unique_ptr<VideoWriter>> open(const VideoSettings& settings);
    ~VideoWriter() override;

    sys::Status picture(const pc::Picture& picture) override;
    sys::Status sound(std::span<const std::int16_t> samples) override;
    bool wants_sound() const override { return true; }
    sys::Status finish(pc::PitTime end_time) override;

    std::uint64_t frames_written() const;

    struct Encoder;

  private:
    explicit VideoWriter(std::unique_ptr<Encoder> encoder);
    std::unique_ptr<Encoder> encoder_;
};

}  // namespace host
