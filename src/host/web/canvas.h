// The picture on the page's canvas: 4:3, sharp, letterboxed in the stage. Pictures come at the
// VGA's 70.086 Hz and are painted at the display's animation frames; as in the window program,
// one that looks like the picture on show, or that comes sooner than the display can show it,
// is not painted.
#pragma once

#include <cstdint>
#include <vector>

#include "host/present_pacer.h"
#include "host/sdl/scaling.h"
#include "pc/picture.h"

namespace host {

class Canvas {
  public:
    // A picture as its refresh begins.
    void offer(const pc::Picture& picture);
    // At an animation frame (`time` in milliseconds): paints what is new, or everything when
    // the stage changed size.
    void animation_frame(double time);
    // Paints the picture at its own size at once (the virtual-clock mode's last refresh).
    void show_exact(const pc::Picture& picture);
    std::uint64_t pictures_painted() const { return painted_; }

  private:
    void convert(const pc::Picture& picture);
    void paint(bool exact);
    void measure_display(double time);

    // Until the animation frames tell, the display is taken for the usual 60 Hz.
    double paced_ms_ = 1000.0 / 60;
    PresentPacer pacer_{std::chrono::microseconds(16'667)};
    pc::Picture shown_;
    bool have_picture_ = false;
    bool pending_ = false;  // a picture converted and not painted yet
    std::vector<std::uint32_t> xrgb_;
    std::vector<std::uint8_t> rgba_;
    int width_ = 0, height_ = 0;
    int stage_width_ = 0, stage_height_ = 0;
    std::uint64_t painted_ = 0;
    double last_frame_ = -1;
    std::vector<double> intervals_;  // between animation frames, to learn the display's rate
};

}  // namespace host
