#include "host/video/video_output.h"

#include "host/video/gif_writer.h"
#include "host/video/video_writer.h"

namespace host {

sys::Result<std::unique_ptr<VideoOutput>> open_video(const VideoSettings& settings) {
    if (settings.path.ends_with(".gif")) {
        auto gif = GifWriter::open(settings);
        if (!gif) {
            return sys::Failure{gif.reason()};
        }
        return std::unique_ptr<VideoOutput>(std::move(gif.value()));
    }
    auto video = VideoWriter::open(settings);
    if (!video) {
        return sys::Failure{video.reason()};
    }
    return std::unique_ptr<VideoOutput>(std::move(video.value()));
}

}  // namespace host
