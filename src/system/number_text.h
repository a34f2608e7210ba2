// Whole numbers and text: a number read from a command-line word (all of it, or nothing), and
// a number written with zeros in front. std::to_chars rather than printf, whose floating-point
// formatting would otherwise be linked into the web page for a few integers.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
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

// Hexadecimal's letters: a digest is written in small ones, a scancode or a port in capitals.
enum class Letters { small, capital };

// `value` in `base` (2 to 36), with zeros in front to at least `width` digits.
inline std::string number_text(std::uint64_t value, int base = 10, std::size_t width = 1,
                               Letters letters = Letters::small) {
    char digits[64];  // base 2's 64 digits at most
    const char* const end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    std::string text(count < width ? width - count : 0, '0');
    for (const char* digit = digits; digit != end; ++digit) {
        const bool letter = *digit >= 'a' && *digit <= 'z';
        text +=
            letter && letters == Letters::capital ? static_cast<char>(*digit - 'a' + 'A') : *digit;
    }
    return text;
}

inline std::string hex_text(std::uint64_t value, std::size_t width,
                            Letters letters = Letters::small) {
    return number_text(value, 16, width, letters);
}

}  // namespace sys
