#include "system/command_line.h"

#include <algorithm>

namespace host {

namespace {

// The usage's options as two columns: the names with the value's form, then the text.
constexpr std::size_t text_column = 25;
constexpr std::string_view indent = "  ";

}  // namespace

Failure usage_failure(std::string_view program, std::string_view message) {
    return {std::string(program) + ": " + std::string(message) + "\n(try --help)"};
}

namespace command_line_detail {

bool names_include(std::string_view names, std::string_view word) {
    while (!names.empty()) {
        const auto comma = names.find(", ");
        if (names.substr(0, comma) == word) {
            return true;
        }
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 2);
    }
    return false;
}

std::string usage_line(std::string_view names, std::string_view value, std::string_view help) {
    std::string line = std::string(indent) + std::string(names);
    if (!value.empty()) {
        line += " " + std::string(value);
    }
    line.resize(std::max(line.size() + 1, text_column), ' ');
    for (std::size_t start = 0;;) {
        const auto end = help.find('\n', start);
        line += help.substr(start, end - start);
        line += '\n';
        if (end == std::string_view::npos) {
            return line;
        }
        line += std::string(text_column, ' ');
        start = end + 1;
    }
}

}  // namespace command_line_detail

}  // namespace host
