// The videos of a build without FFmpeg's libraries (the Windows build): none, said in one line.
#include "host/video/video_output.h"

namespace host {

std::optional<std::string> video_space_warning(const VideoSettings&, double) {
    return std::nullopt;  // no video is written to take the space
}

sys::Result<std::unique_ptr<VideoOutput>> open_video(const VideoSettings& settings) {
    return sys::Failure{settings.path +
                        ": this build writes no video (it has no FFmpeg); write the frames "
                        "as PNG and the sound as WAV instead"};
}

}  // namespace host
