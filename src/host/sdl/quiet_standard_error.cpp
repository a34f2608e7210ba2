/*
 * Points descriptor 2 itself at /dev/null and later back at a saved copy, so writes that bypass
 * stdio are silenced too.
 */
#include "host/sdl/quiet_standard_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace host {

namespace {
constexpr int standard_error = 2;
}

QuietStandardError::QuietStandardError() {
    // Lines buffered earlier still reach the real standard error.
    std::fflush(stderr);
    saved_ = ::fcntl(standard_error, F_DUPFD_CLOEXEC, standard_error + 1);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || null < 0) {
        if (null >= 0) {
            ::close(null);
        }
        return;  // then the libraries' lines show: better than losing ours
    }
    ::dup2(null, standard_error);
    ::close(null);
}

QuietStandardError::~QuietStandardError() {
    if (saved_ < 0) {
        return;
    }
    // Anything still buffered goes to /dev/null, before the descriptor is restored.
    std::fflush(stderr);
    ::dup2(saved_, standard_error);
    ::close(saved_);
}

}  // namespace host
