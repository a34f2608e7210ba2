// A video of a capture run with its sound, through FFmpeg's libraries: the container and codecs
// from the file's name, each refresh scaled as the window scales it, the sound resampled to
// the codec's rate and starting at the first frame's moment.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "host/video/video_output.h"

namespace host {

class VideoWriter : public VideoOutput {
  public:
    // Fails before anything is written: an unknown ending, a codec the libraries lack, a file
    // that cannot be made.
    static sys::Result<std::unique_ptr<VideoWriter>> open(const VideoSettings& settings);
    // What a frame of a million pixels takes in the file, about; empty for an unknown ending.
    static std::optional<double> bytes_per_megapixel(const VideoSettings& settings);
    ~VideoWriter() override;

    sys::Status picture(const pc::Picture& picture) override;
    sys::Status sound(std::span<const std::int16_t> samples) override;
    bool wants_sound() const override { return true; }
    sys::Status finish(pc::PitTime end_time) override;

    std::uint64_t frames_written() const override;

    struct Encoder;

  private:
    explicit VideoWriter(std::unique_ptr<Encoder> encoder);
    std::unique_ptr<Encoder> encoder_;
};

}  // namespace host
