// A moment of a live run in the words of the capture's options, so that a capture (or the page's
// link) replays it: seconds with nine decimals, which read back to the very PIT count, and
// --key's SECONDS:SCANCODE.
#pragma once

#include <cstdint>
#include <string>

#include "pc/timing.h"

namespace host {

// `time` is a run's, never before its start.
std::string seconds_text(pc::PitTime time);
std::string key_text(pc::PitTime time, std::uint8_t scancode);

}  // namespace host
