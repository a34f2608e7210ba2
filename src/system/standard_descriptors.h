// A program started with standard input, output or error closed would hand those numbers to
// the next file or connection it opens, and then write its messages into that.
#pragma once

namespace sys {

// Which of the three were closed at start-up, and so now hold /dev/null (NUL on Windows).
struct ReopenedDescriptors {
    bool input = false, output = false, error = false;
};

// Opens /dev/null on whichever of descriptors 0, 1 and 2 is closed; on Windows the console the
// program was started from where there is one. Call it first in main, before anything opens a
// file or a connection.
ReopenedDescriptors open_standard_descriptors();

}  // namespace sys
