// The picture on the page's canvas: 4:3, sharp, letterboxed in the stage. At each of the
// display's animation frames the newest of the VGA's 70.086 Hz pictures is painted, so on a 60 Hz
// display some are never shown, as in the window program.
#pragma once

#include <cstdint>
#include <vector>

#include "host/web/scaled_picture.h"
#include "pc/picture.h"

namespace host {

class Canvas {
  public:
    // A picture as its refresh begins.
    void offer(const pc::Picture& picture);
    // At an animation frame: paints what is new, or everything when the stage changed size.
    void animation_frame();
    // Paints the picture at its own size at once (the virtual-clock mode's last refresh).
    void show_exact(const pc::Picture& picture);

  private:
    void convert(const pc::Picture& picture);
    Layout layout() const;

    pc::Picture newest_;
    bool have_picture_ = false;
    bool pending_ = false;  // a new picture not painted yet
    std::vector<std::uint32_t> xrgb_, rgba_;
    int width_ = 0, height_ = 0;
    int stage_width_ = 0, stage_height_ = 0;
    ScaledPicture scaled_;
};

}  // namespace host
