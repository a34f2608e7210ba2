// A whole number read from a command-line word: all of it, or nothing.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace sys {

template <typename Number>
std::optional<Number> parse_number(std::string_view text, int base = 10) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace sys
