// A program's command line read against its one table of options, which also gives the usage's
// list of them: an option is named in one place only.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "system/result.h"

namespace host {

// One option of a program that fills a `Command` from its command line.
template <typename Command>
struct Option {
    std::string_view names;  // "--scale", or "-h, --help"
    std::string_view value;  // the value's form in the usage ("N"); empty: a flag, with no value
    std::string_view help;   // the usage's text for it; a '\n' starts another line of it
    // What a refused value should have been, for the message ("a whole number from 1 to 16").
    std::string_view expected;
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
std::string usage_line(std::string_view names, std::string_view value, std::string_view help);
}  // namespace command_line_detail

// The lines of the usage that list the options, in the table's order.
template <typename Command>
std::string options_usage(std::span<const Option<Command>> options) {
    std::string usage;
    for (const Option<Command>& option : options) {
        usage += command_line_detail::usage_line(option.names, option.value, option.help);
    }
    return usage;
}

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
                        std::string(option->expected));
        }
        if (option->last) {
            break;
        }
    }
    return Status::success();
}

}  // namespace host
