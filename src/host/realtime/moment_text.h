// A moment of a live run in the words of the capture's options, so that a capture (or the page's
// link) replays it: seconds with nine decimals, which read back to the very PIT count, and
// --key's SECONDS:SCANCODE.
#pragma once

#include <cstdint>

#include "pc/timing.h"

namespace host {

struct MomentText {
    char text[40];
};

MomentText seconds_text(pc::PitTime time);
MomentText key_text(pc::PitTime time, std::uint8_t scancode);

}  // namespace host
