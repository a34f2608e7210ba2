// Where FFmpeg's muxer writes a video: an OutputFile (whole or not at all), through an I/O
// context of our own that seeks within what was written where the file can be rewritten.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "system/output_file.h"

struct AVFormatContext;
struct AVIOContext;

namespace host {

class AvOutput {
  public:
    // Opens `path` and makes it the muxer's own I/O (the muxer then writes nothing of its own).
    static sys::Result<std::unique_ptr<AvOutput>> open_for(AVFormatContext* muxer,
                                                           const std::string& path);
    ~AvOutput();
    AvOutput(const AvOutput&) = delete;
    AvOutput& operator=(const AvOutput&) = delete;

    // Whether the muxer may go back over what it wrote (a file; not a pipe).
    bool seekable() const { return seekable_; }
    // The first write that failed, if any: the muxer only sees an error code.
    const std::optional<sys::Failure>& failure() const { return failure_; }
    // Flushes the context and finishes the file.
    sys::Status commit();

  private:
    explicit AvOutput(sys::OutputFile file);
    int write(const std::uint8_t* bytes, int size);
    std::int64_t seek(std::int64_t offset, int whence);

    static int write_packet(void* opaque, std::uint8_t* bytes, int size);
    static std::int64_t seek_to(void* opaque, std::int64_t offset, int whence);

    sys::OutputFile file_;
    AVIOContext* context_ = nullptr;
    bool seekable_ = false;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;
    std::optional<sys::Failure> failure_;
};

}  // namespace host
