#include "host/realtime/moment_text.h"

#include "system/number_text.h"

namespace host {

std::string seconds_text(pc::PitTime time) {
    // A count lasts 838 ns: nine decimals round back to it.
    constexpr std::uint64_t per_second = 1'000'000'000;
    const auto ns = static_cast<std::uint64_t>(pc::counts_to_nanoseconds(time));
    return std::to_string(ns / per_second) + "." + sys::number_text(ns % per_second, 10, 9);
}

std::string key_text(pc::PitTime time, std::uint8_t scancode) {
    return seconds_text(time) + ":" + sys::hex_text(scancode, 2, sys::Letters::capital);
}

}  // namespace host
