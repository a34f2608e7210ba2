// The video writer of a build without FFmpeg's libraries (the Windows build).
#include "host/video/video_writer.h"

namespace host {

// Empty but needed: the header only declares the type, and the unique_ptr to it can be destroyed
// only where it is complete, so this stands before the constructor and destructor.
struct VideoWriter::Encoder {};

// Fails for every name without touching a file, so no VideoWriter ever comes from here.
sys::Result<std::unique_ptr<VideoWriter>> VideoWriter::open(const VideoSettings& settings) {
    return sys::Failure{settings.path +
                        ": this build writes no video (it has no FFmpeg); write the frames "
                        "as PNG and the sound as WAV instead"};
}

VideoWriter::VideoWriter(std::unique_ptr<Encoder> encoder) : encoder_(std::move(encoder)) {}
VideoWriter::~VideoWriter() = default;

sys::Status VideoWriter::picture(const pc::Picture&) {
    return sys::Status::success();
}

sys::Status VideoWriter::sound(std::span<const std::int16_t>) {
    return sys::Status::success();
}

sys::Status VideoWriter::finish(pc::PitTime) {
    return sys::Status::success();
}

std::uint64_t VideoWriter::frames_written() const {
    return 0;
}

}  // namespace host
