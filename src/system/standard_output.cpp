/*
 * Reports lost output as a failure, which print_answer turns into a message and exit status 1.
 */
#include "system/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace sys {

Status print_whole(std::string_view text) {
    // Cleared so that an older error is not reported; a failure that sets none becomes EIO.
    errno = 0;
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    // Buffered text may fail only when flushed, so a full fwrite proves nothing yet.
    if (written != text.size() || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno != 0 ? errno : EIO;
        std::clearerr(stdout);
        return Failure{std::string("standard output: ") + std::strerror(error)};
    }
    return Status::success();
}

int print_answer(std::string_view program, std::string_view text) {
    const Status written = print_whole(text);
    if (!written) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                     written.reason().c_str());
        return 1;
    }
    return 0;
}

}  // namespace sys
