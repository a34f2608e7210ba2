/*
 * Carries the muxer's output from FFmpeg's I/O buffer into an output file, through callbacks that
 * get the object back from an opaque pointer. A position and a size are tracked here, with the
 * position never beyond the size, so a write can overlap old bytes and then append. The first
 * failure is kept and blocks later writes, and commit() reports it instead of finishing the file.
 * The muxer holds a bare pointer to the context, so this object must outlive the muxer's last
 * write.
 */
#include "host/video/av_output.h"

#include <algorithm>
#include <cstdio>

extern "C" {
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace host {

namespace {
constexpr int buffer_bytes = 64 * 1024;
}  // namespace

sys::Result<std::unique_ptr<AvOutput>> AvOutput::open_for(AVFormatContext* muxer,
                                                          const std::string& path) {
    auto file = sys::OutputFile::open(path);
    if (!file) {
        return sys::Failure{file.reason()};
    }
    std::unique_ptr<AvOutput> output(new AvOutput(std::move(file.value())));
    auto* buffer = static_cast<unsigned char*>(av_malloc(buffer_bytes));
    if (buffer != nullptr) {
        output->context_ = avio_alloc_context(buffer, buffer_bytes, 1, output.get(), nullptr,
                                              &AvOutput::write_packet,
                                              output->seekable_ ? &AvOutput::seek_to : nullptr);
    }
    // Without a context the buffer still belongs to this function; once there is one, the
    // destructor frees both.
    if (output->context_ == nullptr) {
        av_free(buffer);
        return sys::Failure{path + ": out of memory"};
    }
    muxer->pb = output->context_;
    muxer->flags |= AVFMT_FLAG_CUSTOM_IO;
    return output;
}

// An empty rewrite at offset 0 changes no bytes and tells whether the file can be rewritten at
// all.
AvOutput::AvOutput(sys::OutputFile file)
    : file_(std::move(file)), seekable_(file_.rewrite_at(0, {})) {}

AvOutput::~AvOutput() {
    if (context_ != nullptr) {
        // The buffer is freed through the context because libavformat may have replaced the one
        // allocated in open_for().
        av_freep(&context_->buffer);
        avio_context_free(&context_);
    }
}

int AvOutput::write_packet(void* opaque, std::uint8_t* bytes, int size) {
    return static_cast<AvOutput*>(opaque)->write(bytes, size);
}

std::int64_t AvOutput::seek_to(void* opaque, std::int64_t offset, int whence) {
    return static_cast<AvOutput*>(opaque)->seek(offset, whence);
}

int AvOutput::write(const std::uint8_t* bytes, int size) {
    if (failure_) {
        return AVERROR(EIO);
    }
    // With size_ 100 and position_ 40, a write of 80 bytes rewrites 60 at offset 40 and appends
    // the other 20, leaving both at 120. Bytes remain to append only when the position has reached
    // the end.
    std::span<const std::uint8_t> rest(bytes, static_cast<std::size_t>(size));
    // Over what was written before, then on at the end.
    const std::uint64_t over = std::min<std::uint64_t>(rest.size(), size_ - position_);
    if (over > 0 && !file_.rewrite_at(position_, rest.first(over))) {
        failure_ = sys::Failure{file_.path() + ": cannot write back into the file"};
        return AVERROR(EIO);
    }
    position_ += over;
    rest = rest.subspan(over);
    if (!rest.empty()) {
        if (const sys::Status written = file_.write(rest); !written) {
            failure_ = sys::Failure{written.reason()};
            return AVERROR(EIO);
        }
        position_ += rest.size();
        size_ = position_;
    }
    return size;
}

std::int64_t AvOutput::seek(std::int64_t offset, int whence) {
    std::int64_t target = 0;
    // AVSEEK_FORCE is a flag that may be combined with any mode, so it is masked off before the
    // comparison.
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return static_cast<std::int64_t>(size_);
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = static_cast<std::int64_t>(position_) + offset;
            break;
        case SEEK_END:
            target = static_cast<std::int64_t>(size_) + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    // Only within what is there: a gap would need bytes the file does not have.
    if (target < 0 || static_cast<std::uint64_t>(target) > size_) {
        return AVERROR(EINVAL);
    }
    position_ = static_cast<std::uint64_t>(target);
    return target;
}

sys::Status AvOutput::commit() {
    // The flush can itself run write() on the last buffered bytes, so failure_ is tested after it.
    avio_flush(context_);
    if (failure_) {
        return *failure_;
    }
    return file_.commit();
}

}  // namespace host
