// Text a program prints as its whole answer (its usage, its version): a write that fails, as
// into a full disk or a closed pipe, is the program's failure, not a success with the text lost.
#pragma once

#include <string_view>

#include "system/result.h"

namespace sys {

// Writes `text` to standard output and flushes it; fails with the reason when any of it is lost.
Status print_whole(std::string_view text);
// The exit status of `program` (its name, for the message) whose whole answer is `text`: 0, or
// 1 with the reason on standard error when the text is lost.
int print_answer(std::string_view program, std::string_view text);

}  // namespace sys
