// A program's command line read against its one table of options, each named there once with
// what its value must be and what it does.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "system/result.h"

namespace sys {

// One option of a program that fills a `Command` from its command line.
template <typename Command>
struct Option {
    std::string_view names;  // "--scale", or "-h, --help"
    // What its value must be, for the message when it is not ("a whole number from 1 to 16");
    // empty: a flag, which takes no value.
    std::string_view value;
    // Takes the value (empty for a flag); false when the value is not one the option takes.
    bool (*apply)(Command& command, std::string_view value);
    bool last = false;  // the command line is read no further (--help, --version)
};

// What the program makes of a word that is no option; null: a program that takes none.
template <typename Command>
using Operand = Status (*)(Command& command, std::string_view word);

// "PROGRAM: MESSAGE\n(try --help)", the form of every usage error.
Failure usage_failure(std::string_view program, std::string_view message);

namespace command_line_detail {
bool names_include(std::string_view names, std::string_view word);
}  // namespace command_line_detail

// Reads the arguments into `command` option by option, in order (an option given twice counts
// as given last); fails with the first word it cannot take, as a usage error of `program`.
template <typename Command>
Status read_command_line(std::string_view program, std::span<const Option<Command>> options,
                         std::span<const std::string_view> arguments, Command& command,
                         Operand<Command> operand = nullptr) {
    const auto fail = [&](const std::string& message) { return usage_failure(program, message); };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        const Option<Command>* option = nullptr;
        for (const Option<Command>& candidate : options) {
            if (command_line_detail::names_include(candidate.names, word)) {
                option = &candidate;
                break;
            }
        }
        if (option == nullptr) {
            if (word.starts_with("-")) {
                return fail("unknown option '" + std::string(word) + "'");
            }
            if (operand == nullptr) {
                return fail("unexpected argument '" + std::string(word) + "'");
            }
            if (const Status taken = operand(command, word); !taken) {
                return fail(taken.reason());
            }
            continue;
        }
        std::string_view value;
        if (!option->value.empty()) {
            if (i + 1 >= arguments.size()) {
                return fail(std::string(word) + " needs a value");
            }
            value = arguments[++i];
        }
        if (!option->apply(command, value)) {
            return fail(std::string(word) + ": '" + std::string(value) + "' is not " +
                        std::string(option->value));
        }
        if (option->last) {
            break;
        }
    }
    return Status::success();
}

}  // namespace sys
