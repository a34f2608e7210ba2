// A refresh as a video frame: the picture in the largest 4:3 rectangle of the frame, scaled as
// the window program scales it (only pixels that straddle two of the picture's are mixed), the
// rest black.
#pragma once

#include <cstdint>
#include <vector>

#include "host/realtime/scaler.h"
#include "pc/picture.h"

namespace host {

class FramePainter {
  public:
    FramePainter(int width, int height);

    // 0x00RRGGBB pixels, `pitch` pixels from row to row, at least the frame's size.
    void paint(const pc::Picture& picture, std::uint32_t* out, int pitch);

  private:
    int width_, height_;
    Layout layout_;
    Scaler scaler_;
    std::vector<std::uint32_t> source_;
};

}  // namespace host
