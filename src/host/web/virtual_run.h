// The page's virtual-clock mode: the show run silent and as fast as it goes up to a moment, with
// the capture program's keys and time of day, and that moment's refresh left on the canvas at
// its own size. For tests against the capture program, and for sharing a moment of the show.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace host {

struct VirtualRunResult {
    std::string error;          // non-empty when the arguments were not understood
    std::uint64_t refresh = 0;  // the refresh on the canvas
};

// `arguments` are the capture program's --until, --esc, --key and --time-of-day.
VirtualRunResult run_virtual(std::span<const std::string_view> arguments, void (*program)());

}  // namespace host
