// An animated GIF of a capture run through FFmpeg's GIF encoder and muxer: at a rate whose
// frames last whole hundredths of a second, each frame the refresh on show at its moment, its
// pixels the refresh's own colours exactly (src/host/video/palette_painter.h). No sound.
#pragma once

#include <memory>

#include "host/video/video_output.h"

namespace host {

class GifWriter : public VideoOutput {
  public:
    // `settings.fps` is not 0: a GIF cannot hold the show's own rate.
    static sys::Result<std::unique_ptr<GifWriter>> open(const VideoSettings& settings);
    // What a frame of a million pixels takes in the file, about, as the show's pictures
    // compress (20 s of show at 640 x 480, 25 frames a second).
    static constexpr double bytes_per_megapixel = 43'600;
    ~GifWriter() override;

    sys::Status picture(const pc::Picture& picture) override;
    sys::Status finish(pc::PitTime end_time) override;
    std::uint64_t frames_written() const override;

    struct Encoder;

  private:
    explicit GifWriter(std::unique_ptr<Encoder> encoder);
    std::unique_ptr<Encoder> encoder_;
};

}  // namespace host
