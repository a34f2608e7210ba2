// Refreshes turned into a codec's frames several at a time: each is painted (scaled) and its
// colours converted on a thread of its own, since that work, not the encoding, is what a
// large frame costs most.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/result.h"
#include "pc/picture.h"

struct AVFrame;

namespace host {

class FrameBatch {
  public:
    // Frames of `width` x `height` in the pixel format `format` (an AVPixelFormat): BGR0 is
    // painted as it is, another one converted from it (BT.709, limited range).
    static Result<std::unique_ptr<FrameBatch>> make(int width, int height, int format);
    ~FrameBatch();
    FrameBatch(const FrameBatch&) = delete;
    FrameBatch& operator=(const FrameBatch&) = delete;

    bool full() const;
    bool empty() const;
    void add(const pc::Picture& picture);
    // Makes the frames of the pictures added and hands each to `encode`, in the order added.
    using Encode = std::function<Status(AVFrame&)>;
    Status flush(const Encode& encode);

    struct Slot;

  private:
    FrameBatch() = default;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::size_t used_ = 0;
};

}  // namespace host
