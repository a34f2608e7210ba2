/*
 * Paints several pictures into video frames at the same time, one thread to a frame, and passes
 * the frames to an encoder in the order they were added. A batch goes through a cycle: add() until
 * full, start() the threads, then finish() to wait, encode and empty it. Each slot owns what its
 * thread writes to, so the threads need no locks among themselves. The slots and their buffers are
 * reused from one cycle to the next.
 */
#include "host/video/frame_batch.h"

#include <algorithm>
#include <thread>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "host/video/frame_painter.h"
#include "host/video/usable_cores.h"
#include "pc/scanout.h"

namespace host {

namespace {

// Enough frames at once to keep the cores busy, without more than this memory for them (two
// batches), and a thread only for a frame large enough to be worth starting one (about a
// millisecond's work).
constexpr std::size_t batch_memory = 128u << 20;
constexpr std::size_t pixels_a_thread = 250'000;
constexpr unsigned max_slots = 8;

struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct SwsFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

}  // namespace

struct FrameBatch::Slot {
    pc::Picture picture;
    FramePainter painter;
    std::vector<std::uint32_t> canvas;  // empty when the frame is painted in directly
    // Null when the frame's format is BGR0, which make() takes as the sign to paint straight into
    // the frame.
    std::unique_ptr<SwsContext, SwsFree> colours;
    // Where mode 13h's pixels are whole blocks filling the frame (1600 x 1200: 5 x 6), the
    // same blocks come from converting the 320 x 200 picture and widening it in one step.
    std::unique_ptr<SwsContext, SwsFree> blocks;
    std::vector<std::uint32_t> small;
    std::unique_ptr<AVFrame, FrameFree> frame{av_frame_alloc()};
    bool failed = false;

    Slot(int width, int height) : painter(width, height) {}

    void make() {
        AVFrame& f = *frame;
        // The encoder may still hold a reference to this frame's buffer from an earlier cycle; the
        // call then gives the frame a new buffer, so the held one is not painted over.
        if (av_frame_make_writable(&f) < 0) {
            failed = true;
            return;
        }
        if (!colours) {
            // linesize counts bytes and may include padding, while the painter takes its pitch in
            // 4-byte pixels.
            painter.paint(picture, reinterpret_cast<std::uint32_t*>(f.data[0]), f.linesize[0] / 4);
            return;
        }
        if (blocks && picture.kind == pc::Picture::Kind::graphics) {
            pc::render_xrgb(picture, small);
            const auto* rows = reinterpret_cast<const std::uint8_t*>(small.data());
            const int pitch = pc::graphics_width * 4;
            sws_scale(blocks.get(), &rows, &pitch, 0, pc::graphics_height, f.data, f.linesize);
            return;
        }
        painter.paint(picture, canvas.data(), f.width);
        const auto* rows = reinterpret_cast<const std::uint8_t*>(canvas.data());
        const int pitch = f.width * 4;
        sws_scale(colours.get(), &rows, &pitch, 0, f.height, f.data, f.linesize);
    }
};

sys::Result<std::unique_ptr<FrameBatch>> FrameBatch::make(int width, int height, int format) {
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const bool converted = format != AV_PIX_FMT_BGR0;
    // A converted frame counts 4 bytes a pixel for the canvas and 2 for the frame itself: at 1600
    // x 1200 that is 11,520,000 bytes before the picture is added. The batch's memory divided by
    // this, the usable cores and max_slots each limit the count, but a frame too large for the
    // budget still gets one slot.
    const std::size_t slot_bytes = pixels * (converted ? 4 + 2 : 4) + sizeof(pc::Picture);
    const auto slots = static_cast<std::size_t>(std::clamp<std::size_t>(
        std::min<std::size_t>(usable_cores(), batch_memory / slot_bytes), 1, max_slots));
    std::unique_ptr<FrameBatch> batch(new FrameBatch());
    for (std::size_t i = 0; i < slots; ++i) {
        auto slot = std::make_unique<Slot>(width, height);
        AVFrame* f = slot->frame.get();
        if (f == nullptr) {
            return sys::Failure{"out of memory"};
        }
        f->format = format;
        f->width = width;
        f->height = height;
        if (av_frame_get_buffer(f, 0) < 0) {
            return sys::Failure{"out of memory for the video's frames"};
        }
        if (converted) {
            slot->canvas.resize(pixels);
            slot->colours.reset(sws_getContext(width, height, AV_PIX_FMT_BGR0, width, height,
                                               static_cast<AVPixelFormat>(format), SWS_POINT,
                                               nullptr, nullptr, nullptr));
            if (!slot->colours) {
                return sys::Failure{"cannot convert the video's colours"};
            }
            const Layout layout = layout_picture(width, height);
            // Holds only without borders and with whole multiples both ways. A height of 960
            // fails, as 960 % 200 is 160, and such frames go through the full-size canvas.
            if (layout.x == 0 && layout.y == 0 && width % pc::graphics_width == 0 &&
                height % pc::graphics_height == 0) {
                slot->small.resize(static_cast<std::size_t>(pc::graphics_width) *
                                   pc::graphics_height);
                slot->blocks.reset(sws_getContext(
                    pc::graphics_width, pc::graphics_height, AV_PIX_FMT_BGR0, width, height,
                    static_cast<AVPixelFormat>(format), SWS_POINT, nullptr, nullptr, nullptr));
                if (!slot->blocks) {
                    return sys::Failure{"cannot convert the video's colours"};
                }
            }
            const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
            // Both contexts get the same settings, or graphics frames would differ in colour from
            // the rest. The input is full range (1) and the output limited range (0); 1 << 16 is
            // 1.0 in fixed point, which leaves contrast and saturation unchanged.
            for (SwsContext* context : {slot->colours.get(), slot->blocks.get()}) {
                if (context != nullptr) {
                    sws_setColorspaceDetails(context, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
                }
            }
        }
        batch->slots_.push_back(std::move(slot));
    }
    return batch;
}

FrameBatch::~FrameBatch() {
    workers_.clear();  // before the slots they work in
}

bool FrameBatch::full() const {
    return used_ == slots_.size();
}

bool FrameBatch::empty() const {
    return used_ == 0;
}

// There is no bounds check: the caller must see that full() is false first.
void FrameBatch::add(const pc::Picture& picture) {
    slots_[used_++]->picture = picture;
}

// Returns without waiting. finish() must come before the next start(), or two threads would work
// in one slot.
void FrameBatch::start() {
    for (std::size_t i = 0; i < used_; ++i) {
        workers_.emplace_back([slot = slots_[i].get()] { slot->make(); });
    }
}

sys::Status FrameBatch::finish(const Encode& encode) {
    workers_.clear();  // joins them
    const std::size_t count = used_;
    // Reset before the loop, so the batch is empty again even when a failure below returns early
    // and drops the remaining frames.
    used_ = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (slots_[i]->failed) {
            return sys::Failure{"out of memory for the video's frames"};
        }
        // Encoding runs on the caller's thread in slot order, whichever worker was done first.
        if (const sys::Status encoded = encode(*slots_[i]->frame); !encoded) {
            return encoded;
        }
    }
    return sys::Status::success();
}

}  // namespace host
