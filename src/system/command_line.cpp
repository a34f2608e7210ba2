/*
 * Words usage errors and looks up a command-line word among an option's names.
 */
#include "system/command_line.h"

namespace sys {

Failure usage_failure(std::string_view program, std::string_view message) {
    return {std::string(program) + ": " + std::string(message) + "\n(try --help)"};
}

namespace command_line_detail {

bool names_include(std::string_view names, std::string_view word) {
    while (!names.empty()) {
        // After the last name there is no comma: npos makes substr take the rest, and the list is
        // then emptied.
        const auto comma = names.find(", ");
        if (names.substr(0, comma) == word) {
            return true;
        }
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 2);
    }
    return false;
}

}  // namespace command_line_detail

}  // namespace sys
