#include "host/realtime/moment_text.h"

#include <cstdio>
#include <string>

namespace host {

MomentText seconds_text(pc::PitTime time) {
    // A count lasts 838 ns: nine decimals round back to it.
    const std::int64_t ns = pc::counts_to_nanoseconds(time);
    MomentText out;
    std::snprintf(out.text, sizeof out.text, "%lld.%09lld",
                  static_cast<long long>(ns / 1'000'000'000),
                  static_cast<long long>(ns % 1'000'000'000));
    return out;
}

MomentText key_text(pc::PitTime time, std::uint8_t scancode) {
    MomentText out = seconds_text(time);
    const std::size_t end = std::char_traits<char>::length(out.text);
    std::snprintf(out.text + end, sizeof out.text - end, ":%02X", scancode);
    return out;
}

}  // namespace host
