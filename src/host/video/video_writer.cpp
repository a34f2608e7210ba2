/*
 * Pictures and FM samples of a run are encoded as one video stream and one sound stream and
 * interleaved in a container. Pictures pass through ShownRefreshes into one of two FrameBatches;
 * when one is full its frames are made on threads while the other's are encoded. Sound is cut to
 * the range of the video, resampled, and queued until it fills a codec frame. Both streams count
 * from 0 at the first frame's moment, which keeps them in step. finish() empties these stages in
 * order, and the file is committed only after the trailer.
 */
#include "host/video/video_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "host/video/av_handles.h"
#include "host/video/av_output.h"
#include "host/video/frame_batch.h"
#include "host/video/shown_refreshes.h"
#include "host/video/usable_cores.h"

namespace host {

namespace {

// Used as the codecs' rate, the sound stream's time base and the queue's first capacity, one
// second.
constexpr int audio_rate = 48'000;
// A refresh lasts 800 x 449 dots at 25.175 MHz: 1,796 / 125,875 s.
constexpr AVRational refresh_period{1'796, 125'875};

struct Formats {
    const char* container;
    const char* video_codec;
    const char* audio_codec;
    // What a frame of a million pixels takes in the file, sound included, as the show's
    // pictures compress (20 s of show at 1600 x 1200, each refresh a frame).
    double bytes_per_megapixel;
};

// The ending decides container and codecs together; `lossless` alters the choice for .mkv alone.
// Nothing is returned for other endings, which VideoWriter::open() turns into the error message.
std::optional<Formats> formats_for(const VideoSettings& settings) {
    const auto& path = settings.path;
    if (path.ends_with(".mp4")) {
        return Formats{"mp4", "libx264", "aac", 6'100};
    }
    if (path.ends_with(".webm")) {
        return Formats{"webm", "libvpx-vp9", "libopus", 5'100};
    }
    if (path.ends_with(".mkv")) {
        return settings.lossless ? Formats{"matroska", "ffv1", "flac", 17'300}
                                 : Formats{"matroska", "libx264", "flac", 6'200};
    }
    return std::nullopt;
}

struct SwrFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct FifoFree {
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

using av::CodecContext;

// Threads for the encoder: a small frame is quicker alone than handed between threads, and
// past eight frame threads H.264 waits more on its own threads than it gains (measured at
// 1600 x 1200 on 15 cores).
int encoder_threads(int width, int height) {
    // At 1600 x 1200 this gives 19, cut to 8 or to the usable cores if fewer; at 640 x 480 it
    // gives 3. Below 100'000 pixels it is 0, which the clamp raises to 1.
    const auto by_size = static_cast<unsigned>(width * height / 100'000);
    return static_cast<int>(std::clamp(std::min(usable_cores(), by_size), 1u, 8u));
}

}  // namespace

// The state of one video from open() to the trailer. The callback in `shown` holds this object's
// address, so it must not be moved once made. `packet` serves both streams, which works because
// drain() empties one encoder before it returns.
struct VideoWriter::Encoder {
    VideoSettings settings;
    std::unique_ptr<AvOutput> output;
    av::Format format;
    CodecContext video, audio;
    AVStream* video_stream = nullptr;
    AVStream* audio_stream = nullptr;
    std::unique_ptr<SwrContext, SwrFree> resampler;
    std::unique_ptr<AVAudioFifo, FifoFree> fifo;
    av::Packet packet{av_packet_alloc()};
    av::Frame audio_frame{av_frame_alloc()};
    // Pictures gather in the one while the other's frames are made: `batches[filling]`.
    std::unique_ptr<FrameBatch> batches[2];
    // The index, 0 or 1, of the batch that takes new pictures.
    int filling = 0;
    // True once the batch not being filled has been started and still has frames to encode.
    bool other_started = false;
    ShownRefreshes shown;              // frames shown (some perhaps still in the batch)
    std::uint64_t frames_encoded = 0;  // frames handed to the encoder
    pc::PitTime first_time;            // the first frame's moment, where the sound starts
    // Samples outside the video's range count too, since a sample's number gives its moment.
    std::uint64_t samples_in = 0;      // FM samples seen since the run began
    // Also the timestamp of the next sound frame, as the codec's time base is one sample.
    std::uint64_t samples_out = 0;     // resampled samples encoded
    bool header_written = false;

    explicit Encoder(const VideoSettings& s)
        : settings(s),
          shown(s, [this](const pc::Picture& picture) { return show(picture); }),
          first_time(pc::refresh_time(s.first_refresh)) {}

    sys::Failure failed(const std::string& what, int error) const {
        if (output && output->failure()) {
            return *output->failure();
        }
        return sys::Failure{settings.path + ": " + what + ": " + av::message(error)};
    }

    // The context comes back allocated but not opened, so the caller can still set the size,
    // format and options that avcodec_open2() fixes.
    sys::Result<CodecContext> make_codec(const char* name) {
        const AVCodec* codec = avcodec_find_encoder_by_name(name);
        if (codec == nullptr) {
            return sys::Failure{settings.path + ": this FFmpeg has no " + name + " encoder"};
        }
        CodecContext context(avcodec_alloc_context3(codec));
        if (!context) {
            return sys::Failure{settings.path + ": out of memory"};
        }
        return context;
    }

    sys::Status open_video(const char* name) {
        auto made = make_codec(name);
        if (!made) {
            return sys::Failure{made.reason()};
        }
        video = std::move(made.value());
        AVCodecContext& c = *video;
        c.width = settings.width;
        c.height = settings.height;
        // One tick is one frame in either case, so encode_batch() can use a plain count as the
        // timestamp.
        c.time_base = settings.fps == 0 ? refresh_period : AVRational{1, settings.fps};
        c.framerate = av_inv_q(c.time_base);
        c.sample_aspect_ratio = {1, 1};
        c.thread_count = encoder_threads(c.width, c.height);
        if (settings.lossless) {
            c.pix_fmt = AV_PIX_FMT_BGR0;  // the canvas's own pixels: nothing converted or lost
            // Slices let several threads work on one frame of FFV1, and version 3 of the format
            // provides them.
            av_opt_set_int(c.priv_data, "slices", 24, 0);
            av_opt_set_int(c.priv_data, "level", 3, 0);
            av_opt_set_int(c.priv_data, "coder", 0, 0);
        } else {
            c.pix_fmt = AV_PIX_FMT_YUV420P;
            c.colorspace = AVCOL_SPC_BT709;
            c.color_primaries = AVCOL_PRI_BT709;
            c.color_trc = AVCOL_TRC_BT709;
            c.color_range = AVCOL_RANGE_MPEG;
            if (std::string_view(name) == "libx264") {
                av_opt_set(c.priv_data, "preset", "ultrafast", 0);  // 5 x real time and more
                av_opt_set(c.priv_data, "crf", "18", 0);
            } else {
                av_opt_set(c.priv_data, "deadline", "realtime", 0);
                av_opt_set_int(c.priv_data, "cpu-used", 8, 0);
                av_opt_set_int(c.priv_data, "row-mt", 1, 0);
                av_opt_set_int(c.priv_data, "crf", 30, 0);
                // With a bit rate of 0, libvpx takes crf as a constant quality instead of a limit
                // on a target rate.
                c.bit_rate = 0;
            }
        }
        // Some containers keep the codec's headers once, apart from the packets. The encoder has
        // to know this before it is opened.
        if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if (const int error = avcodec_open2(&c, nullptr, nullptr); error < 0) {
            return failed(std::string("cannot open the ") + name + " encoder", error);
        }
        video_stream = avformat_new_stream(format.get(), nullptr);
        if (video_stream == nullptr) {
            return sys::Failure{settings.path + ": out of memory"};
        }
        video_stream->time_base = c.time_base;
        video_stream->avg_frame_rate = c.framerate;
        // Copied after the encoder is opened, since opening can produce the header data that the
        // muxer needs.
        avcodec_parameters_from_context(video_stream->codecpar, &c);
        // Both batches are made with the encoder's own size and pixel format, so their frames can
        // be sent to it as they are.
        for (auto& batch : batches) {
            auto batch_made = FrameBatch::make(c.width, c.height, c.pix_fmt);
            if (!batch_made) {
                return sys::Failure{settings.path + ": " + batch_made.reason()};
            }
            batch = std::move(batch_made.value());
        }
        return sys::Status::success();
    }

    sys::Status open_audio(const char* name) {
        auto made = make_codec(name);
        if (!made) {
            return sys::Failure{made.reason()};
        }
        audio = std::move(made.value());
        AVCodecContext& c = *audio;
        const AVCodec* codec = c.codec;
        c.sample_rate = audio_rate;
        c.ch_layout = AV_CHANNEL_LAYOUT_MONO;
        // The first format the encoder lists is taken, and the resampler below converts the 16-bit
        // samples to it.
        c.sample_fmt = codec->sample_fmts != nullptr ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        c.time_base = {1, audio_rate};
        // FLAC is lossless, so its size follows from the sound and no rate is asked for.
        c.bit_rate = std::string_view(name) == "flac" ? 0 : 160'000;
        if (std::string_view(name) == "aac") {
            // A third of the default search's time on the capture's thread, the same bit rate.
            av_opt_set(c.priv_data, "aac_coder", "fast", 0);
        }
        if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if (const int error = avcodec_open2(&c, nullptr, nullptr); error < 0) {
            return failed(std::string("cannot open the ") + name + " encoder", error);
        }
        audio_stream = avformat_new_stream(format.get(), nullptr);
        if (audio_stream == nullptr) {
            return sys::Failure{settings.path + ": out of memory"};
        }
        audio_stream->time_base = c.time_base;
        avcodec_parameters_from_context(audio_stream->codecpar, &c);
        SwrContext* swr = nullptr;
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;  // this FFmpeg takes it as non-const
        // The output side comes first in the arguments, then the input: mono at 48'000 in the
        // codec's format, from mono 16-bit at the FM rate. If swr_init() fails the context already
        // exists, so it is freed here before `resampler` owns it.
        if (const int error =
                swr_alloc_set_opts2(&swr, &mono, c.sample_fmt, audio_rate, &mono, AV_SAMPLE_FMT_S16,
                                    pc::fm_sample_rate, 0, nullptr);
            error < 0 || swr_init(swr) < 0) {
            swr_free(&swr);
            return sys::Failure{settings.path + ": cannot resample the sound"};
        }
        resampler.reset(swr);
        // The capacity is only a start: av_audio_fifo_write() enlarges the queue when it needs to.
        fifo.reset(av_audio_fifo_alloc(c.sample_fmt, 1, audio_rate));
        if (!fifo) {
            return sys::Failure{settings.path + ": out of memory"};
        }
        return sys::Status::success();
    }

    sys::Status open(const Formats& formats) {
        AVFormatContext* made = nullptr;
        if (const int error =
                avformat_alloc_output_context2(&made, nullptr, formats.container, nullptr);
            error < 0) {
            return failed(std::string("this FFmpeg cannot write ") + formats.container, error);
        }
        format.reset(made);
        if (!packet || !audio_frame) {
            return sys::Failure{settings.path + ": out of memory"};
        }
        // The streams are numbered in the order they are made, so video is 0 and sound is 1. Both
        // encoders are opened before the output, so a missing codec leaves no file behind.
        if (const sys::Status opened = open_video(formats.video_codec); !opened) {
            return opened;
        }
        if (const sys::Status opened = open_audio(formats.audio_codec); !opened) {
            return opened;
        }
        auto opened = AvOutput::open_for(format.get(), settings.path);
        if (!opened) {
            return sys::Failure{opened.reason()};
        }
        output = std::move(opened.value());
        AVDictionary* options = nullptr;
        // A plain MP4 is completed by going back in the file, which a pipe cannot do. Fragments
        // begin at key frames and carry their own index, so the file can be written straight
        // through.
        if (!output->seekable() && std::string_view(formats.container) == "mp4") {
            av_dict_set(&options, "movflags", "frag_keyframe+empty_moov", 0);
        }
        const int error = avformat_write_header(format.get(), &options);
        // The muxer leaves the options it did not use in the dictionary, so it is freed whether or
        // not the header was written.
        av_dict_free(&options);
        if (error < 0) {
            return failed("cannot start the file", error);
        }
        header_written = true;
        return sys::Status::success();
    }

    // Hands what the encoder has ready to the muxer.
    sys::Status drain(AVCodecContext& codec, AVStream& stream) {
        for (;;) {
            const int received = avcodec_receive_packet(&codec, packet.get());
            // EAGAIN means the encoder wants more input, EOF that it has been flushed; neither is
            // an error.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return sys::Status::success();
            }
            if (received < 0) {
                return failed("cannot encode", received);
            }
            // The muxer may have replaced the stream's time base while writing the header, so
            // timestamps are converted from the codec's units to the stream's.
            av_packet_rescale_ts(packet.get(), codec.time_base, stream.time_base);
            packet->stream_index = stream.index;
            // The muxer takes over the packet's data and leaves the packet blank, ready for the
            // next turn. It also orders the packets of the two streams by time, holding some back
            // as needed.
            if (const int error = av_interleaved_write_frame(format.get(), packet.get());
                error < 0) {
                return failed("cannot write", error);
            }
        }
    }

    // A null `frame` flushes: the encoder gives up the packets it has delayed and accepts no
    // frames afterwards.
    sys::Status encode(AVCodecContext& codec, AVStream& stream, AVFrame* frame) {
        if (const int error = avcodec_send_frame(&codec, frame); error < 0) {
            return failed("cannot encode", error);
        }
        return drain(codec, stream);
    }

    sys::Status show(const pc::Picture& picture) {
        batches[filling]->add(picture);
        // A full batch must be handed on at once, so that the next picture finds room.
        return batches[filling]->full() ? hand_on_batch() : sys::Status::success();
    }

    // Starts the filled batch's frames and encodes the other's, made meanwhile.
    sys::Status hand_on_batch() {
        // The first time, batch 0 starts, batch 1 becomes the one to fill, and nothing is encoded
        // yet. The second time, batch 1 starts and batch 0, whose frames were made meanwhile, is
        // encoded. That empties it before the next picture is added to it.
        batches[filling]->start();
        filling = 1 - filling;
        const bool started = std::exchange(other_started, true);
        return started ? encode_batch(*batches[filling]) : sys::Status::success();
    }

    sys::Status encode_batch(FrameBatch& batch) {
        return batch.finish([this](AVFrame& frame) {
            // `shown` runs ahead by the pictures still waiting in the batches, so timestamps come
            // from a count of their own.
            frame.pts = static_cast<std::int64_t>(frames_encoded++);
            return encode(*video, *video_stream, &frame);
        });
    }

    // Every frame shown so far to the encoder, in order.
    sys::Status encode_all() {
        // The other batch holds the older pictures and has to go first, or the frames would be
        // encoded out of order. The batch being filled is then started although it may not be
        // full.
        if (other_started) {
            other_started = false;
            if (const sys::Status encoded = encode_batch(*batches[1 - filling]); !encoded) {
                return encoded;
            }
        }
        batches[filling]->start();
        return encode_batch(*batches[filling]);
    }

    // Encodes the whole codec frames in the queue; the rest too when `all`.
    sys::Status encode_sound(bool all) {
        AVCodecContext& c = *audio;
        // An encoder that takes frames of any length reports 0, and 4096 is used for it. With 1024
        // and 2500 samples queued, two frames are encoded and 452 samples stay; with `all` they
        // make a short last frame.
        const int frame_size = c.frame_size > 0 ? c.frame_size : 4096;
        while (av_audio_fifo_size(fifo.get()) >= frame_size ||
               (all && av_audio_fifo_size(fifo.get()) > 0)) {
            const int count = std::min(frame_size, av_audio_fifo_size(fifo.get()));
            // The encoder may still hold a reference to the last buffer, so this frame lets go of
            // it and gets a new one. Unreferencing also clears the fields, which is why they are
            // set again on each turn.
            av_frame_unref(audio_frame.get());
            audio_frame->nb_samples = count;
            audio_frame->format = c.sample_fmt;
            audio_frame->sample_rate = c.sample_rate;
            av_channel_layout_copy(&audio_frame->ch_layout, &c.ch_layout);
            if (const int error = av_frame_get_buffer(audio_frame.get(), 0); error < 0) {
                return failed("no sound buffer", error);
            }
            av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(audio_frame->data), count);
            audio_frame->pts = static_cast<std::int64_t>(samples_out);
            samples_out += static_cast<std::uint64_t>(count);
            if (const sys::Status encoded = encode(c, *audio_stream, audio_frame.get()); !encoded) {
                return encoded;
            }
        }
        return sys::Status::success();
    }

    // Resamples `samples` (null: what the resampler still holds) into the queue.
    sys::Status resample(const std::int16_t* samples, int count) {
        // An upper bound that includes what the resampler holds back from earlier calls;
        // swr_convert() returns the number really made.
        const int room = swr_get_out_samples(resampler.get(), count);
        std::vector<std::uint8_t> converted(
            static_cast<std::size_t>(std::max(room, 1)) *
            static_cast<std::size_t>(av_get_bytes_per_sample(audio->sample_fmt)));
        // Mono sound has a single plane, whether the format is planar or packed, so one pointer is
        // enough here and for the queue.
        std::uint8_t* out = converted.data();
        const auto* in = reinterpret_cast<const std::uint8_t*>(samples);
        const int made = swr_convert(resampler.get(), &out, room, samples ? &in : nullptr, count);
        if (made < 0) {
            return failed("cannot resample", made);
        }
        av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(&out), made);
        return encode_sound(false);
    }
};

VideoWriter::VideoWriter(std::unique_ptr<Encoder> encoder) : encoder_(std::move(encoder)) {}
VideoWriter::~VideoWriter() = default;

sys::Result<std::unique_ptr<VideoWriter>> VideoWriter::open(const VideoSettings& settings) {
    // The ending is checked first, before an encoder or a file is made.
    const auto formats = formats_for(settings);
    if (!formats) {
        return sys::Failure{settings.path + ": a video's name ends in .mp4, .webm or .mkv"};
    }
    av_log_set_level(AV_LOG_ERROR);  // the libraries' notes are not the program's to print
    auto encoder = std::make_unique<Encoder>(settings);
    if (const sys::Status opened = encoder->open(*formats); !opened) {
        return sys::Failure{opened.reason()};
    }
    return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(encoder)));
}

std::optional<double> VideoWriter::bytes_per_megapixel(const VideoSettings& settings) {
    const auto formats = formats_for(settings);
    return formats ? std::optional(formats->bytes_per_megapixel) : std::nullopt;
}

std::uint64_t VideoWriter::frames_written() const {
    // Frames shown, some of which may still wait in a batch until finish() encodes them.
    return encoder_->shown.frames();
}

sys::Status VideoWriter::picture(const pc::Picture& picture) {
    return encoder_->shown.picture(picture);
}

sys::Status VideoWriter::sound(std::span<const std::int16_t> samples) {
    Encoder& e = *encoder_;
    // Sample n sounds at n x 24 counts: only those from the first frame to the last.
    const auto first = static_cast<std::uint64_t>((e.first_time + pc::counts_per_fm_sample - 1) /
                                                  pc::counts_per_fm_sample);
    const pc::PitTime end = e.shown.range_end();
    const std::uint64_t last =
        end == INT64_MAX ? UINT64_MAX
                         : static_cast<std::uint64_t>((end + pc::counts_per_fm_sample - 1) /
                                                      pc::counts_per_fm_sample);
    const std::uint64_t begin = e.samples_in;
    // Counted before the early return below, so samples that are dropped still move the position
    // on.
    e.samples_in += samples.size();
    // The part of this block inside the range. If 1000 samples begin at 0 and `first` is 600,
    // samples 600 to 999 are kept, 400 of them.
    const std::uint64_t from = std::max(begin, first), to = std::min(e.samples_in, last);
    if (from >= to) {
        return sys::Status::success();
    }
    return e.resample(samples.data() + (from - begin), static_cast<int>(to - from));
}

sys::Status VideoWriter::finish(pc::PitTime end_time) {
    Encoder& e = *encoder_;
    // Each step feeds the next: the last pending picture goes into the batches, and these are then
    // encoded.
    if (const sys::Status shown = e.shown.finish(end_time); !shown) {
        return shown;
    }
    if (const sys::Status shown = e.encode_all(); !shown) {
        return shown;
    }
    // The resampler's remainder must reach the queue before the queue is emptied, or the end of
    // the sound would be lost.
    if (const sys::Status resampled = e.resample(nullptr, 0); !resampled) {
        return resampled;
    }
    if (const sys::Status encoded = e.encode_sound(true); !encoded) {
        return encoded;
    }
    // The encoders are flushed once all frames and samples are in. Their delayed packets must be
    // written before the trailer, which closes the container.
    if (const sys::Status flushed = e.encode(*e.video, *e.video_stream, nullptr); !flushed) {
        return flushed;
    }
    if (const sys::Status flushed = e.encode(*e.audio, *e.audio_stream, nullptr); !flushed) {
        return flushed;
    }
    if (const int error = av_write_trailer(e.format.get()); error < 0) {
        return e.failed("cannot finish the file", error);
    }
    // Reached only when each step before it succeeded; a failure returns earlier and the output is
    // not committed.
    return e.output->commit();
}

}  // namespace host
