// Refreshes turned into a codec's frames several at a time: each is painted (scaled) and its
// colours converted on a thread of its own, while the caller goes on (two batches in turn keep
// the encoder and the conversions busy at once).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "pc/picture.h"
#include "system/result.h"

struct AVFrame;

namespace host {

class FrameBatch {
  public:
    // Frames of `width` x `height` in the pixel format `format` (an AVPixelFormat): BGR0 is
    // painted as it is, another one converted from it (BT.709, limited range).
    static sys::Result<std::unique_ptr<FrameBatch>> make(int width, int height, int format);
    ~FrameBatch();
    FrameBatch(const FrameBatch&) = delete;
    FrameBatch& operator=(const FrameBatch&) = delete;

    bool full() const;
    bool empty() const;
    // Only while no frames are being made.
    void add(const pc::Picture& picture);
    // Starts making the frames of the pictures added, each on a thread of its own.
    void start();
    // Waits for them and hands each to `encode`, in the order added; the batch is then empty.
    using Encode = std::function<sys::Status(AVFrame&)>;
    sys::Status finish(const Encode& encode);

    struct Slot;

  private:
    FrameBatch() = default;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::jthread> workers_;
    std::size_t used_ = 0;
};

}  // namespace host
