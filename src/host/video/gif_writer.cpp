/*
 * Pictures of a run become GIF frames: ShownRefreshes decides which refresh a frame shows and
 * calls back into Encoder::show(), which paints it as palette indices, stamps it with its frame
 * number and sends it through the codec to the muxer. One AVFrame and one AVPacket are reused for
 * the whole video. Encoder::open() has to succeed before pictures are given. finish() comes last:
 * it shows what is pending, drains the encoder, writes the trailer and commits the output.
 */
#include "host/video/gif_writer.h"

#include <utility>

#include "host/video/av_handles.h"
#include "host/video/av_output.h"
#include "host/video/palette_painter.h"
#include "host/video/shown_refreshes.h"

namespace host {

// The callback given to `shown` holds this object's address, so an Encoder must stay where it was
// made; the writer keeps it behind a unique_ptr. `output` is declared before `format` and so is
// destroyed after it.
struct GifWriter::Encoder {
    VideoSettings settings;
    std::unique_ptr<AvOutput> output;
    av::Format format;
    av::CodecContext codec;
    AVStream* stream = nullptr;
    av::Frame frame{av_frame_alloc()};
    av::Packet packet{av_packet_alloc()};
    PalettePainter painter;
    ShownRefreshes shown;

    explicit Encoder(const VideoSettings& s)
        : settings(s),
          painter(s.width, s.height),
          shown(s, [this](const pc::Picture& picture) { return show(picture); }) {}

    sys::Failure failed(const std::string& what, int error) const {
        // A failure the output recorded itself takes precedence over the error code FFmpeg passed
        // back. Until open() has set `output` there is none to ask.
        if (output && output->failure()) {
            return *output->failure();
        }
        return sys::Failure{settings.path + ": " + what + ": " + av::message(error)};
    }

    sys::Status open() {
        AVFormatContext* made = nullptr;
        if (const int error = avformat_alloc_output_context2(&made, nullptr, "gif", nullptr);
            error < 0) {
            return failed("this FFmpeg cannot write GIF", error);
        }
        format.reset(made);
        const AVCodec* gif = avcodec_find_encoder(AV_CODEC_ID_GIF);
        if (gif == nullptr) {
            return sys::Failure{settings.path + ": this FFmpeg has no GIF encoder"};
        }
        codec.reset(avcodec_alloc_context3(gif));
        if (!codec || !frame || !packet) {
            return sys::Failure{settings.path + ": out of memory"};
        }
        AVCodecContext& c = *codec;
        c.width = settings.width;
        c.height = settings.height;
        c.pix_fmt = AV_PIX_FMT_PAL8;
        // One tick is one frame, so a frame's number serves as its timestamp. The rate must not be
        // 0 here.
        c.time_base = {1, settings.fps};
        c.framerate = {settings.fps, 1};
        c.sample_aspect_ratio = {1, 1};
        if (const int error = avcodec_open2(&c, nullptr, nullptr); error < 0) {
            return failed("cannot open the GIF encoder", error);
        }
        stream = avformat_new_stream(format.get(), nullptr);
        if (stream == nullptr) {
            return sys::Failure{settings.path + ": out of memory"};
        }
        stream->time_base = c.time_base;
        avcodec_parameters_from_context(stream->codecpar, &c);
        frame->format = AV_PIX_FMT_PAL8;
        frame->width = c.width;
        frame->height = c.height;
        // Format and size have to be set before this call. For PAL8 the indices lie in data[0] and
        // the palette in data[1], and show() fills both.
        if (av_frame_get_buffer(frame.get(), 0) < 0) {
            return sys::Failure{settings.path + ": out of memory for the frames"};
        }
        // The output is opened after the encoder, so a codec that is lacking or refuses its
        // settings fails before there is a file.
        auto opened = AvOutput::open_for(format.get(), settings.path);
        if (!opened) {
            return sys::Failure{opened.reason()};
        }
        output = std::move(opened.value());
        if (const int error = avformat_write_header(format.get(), nullptr); error < 0) {
            return failed("cannot start the file", error);
        }
        return sys::Status::success();
    }

    // `next`: null to flush.
    sys::Status encode(AVFrame* next) {
        if (const int error = avcodec_send_frame(codec.get(), next); error < 0) {
            return failed("cannot encode", error);
        }
        for (;;) {
            const int received = avcodec_receive_packet(codec.get(), packet.get());
            // EAGAIN means the encoder wants another frame, EOF that a flush is complete; both end
            // the loop as a success.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return sys::Status::success();
            }
            if (received < 0) {
                return failed("cannot encode", received);
            }
            // Writing the header may change the stream's time base: GIF counts hundredths of a
            // second, so at 25 frames a second tick 3 becomes tick 12.
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (const int error = av_interleaved_write_frame(format.get(), packet.get());
                error < 0) {
                return failed("cannot write", error);
            }
        }
    }

    sys::Status show(const pc::Picture& picture) {
        // The encoder keeps the last frame to compare the next with.
        if (av_frame_make_writable(frame.get()) < 0) {
            return sys::Failure{settings.path + ": out of memory for the frames"};
        }
        if (const sys::Status painted =
                painter.paint(picture, frame->data[0], frame->linesize[0],
                              reinterpret_cast<std::uint32_t*>(frame->data[1]));
            !painted) {
            return sys::Failure{settings.path + ": " + painted.reason()};
        }
        // `shown` counts a frame after this callback returns, so frames() is still this frame's
        // own number, 0 for the first.
        frame->pts = static_cast<std::int64_t>(shown.frames());
        return encode(frame.get());
    }
};

GifWriter::GifWriter(std::unique_ptr<Encoder> encoder) : encoder_(std::move(encoder)) {}
GifWriter::~GifWriter() = default;

sys::Result<std::unique_ptr<GifWriter>> GifWriter::open(const VideoSettings& settings) {
    av_log_set_level(AV_LOG_ERROR);  // the libraries' notes are not the program's to print
    auto encoder = std::make_unique<Encoder>(settings);
    if (const sys::Status opened = encoder->open(); !opened) {
        return sys::Failure{opened.reason()};
    }
    return std::unique_ptr<GifWriter>(new GifWriter(std::move(encoder)));
}

std::uint64_t GifWriter::frames_written() const {
    return encoder_->shown.frames();
}

sys::Status GifWriter::picture(const pc::Picture& picture) {
    return encoder_->shown.picture(picture);
}

sys::Status GifWriter::finish(pc::PitTime end_time) {
    Encoder& e = *encoder_;
    // The pending picture must fill its last frames before the null frame flushes the encoder,
    // which takes no more frames after that. The trailer follows the last packet.
    if (const sys::Status shown = e.shown.finish(end_time); !shown) {
        return shown;
    }
    if (const sys::Status flushed = e.encode(nullptr); !flushed) {
        return flushed;
    }
    if (const int error = av_write_trailer(e.format.get()); error < 0) {
        return e.failed("cannot finish the file", error);
    }
    return e.output->commit();
}

}  // namespace host
