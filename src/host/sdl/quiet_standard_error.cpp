/*
 * Points descriptor 2 at the null device for the object's lifetime, keeping a duplicate of the
 * original in saved_ for the destructor to put back.
 */
#include "host/sdl/quiet_standard_error.h"

#include <cstdio>

#include "system/file_calls.h"

namespace host {

namespace {
constexpr int standard_error = 2;
}

QuietStandardError::QuietStandardError() {
    // Flushed before the switch, so text already buffered still goes to the original standard
    // error.
    std::fflush(stderr);
    saved_ = sys::file_calls::duplicate(standard_error, standard_error + 1);
    const int null = sys::file_calls::open_null();
    if (saved_ < 0 || null < 0) {
        if (null >= 0) {
            sys::file_calls::close(null);
        }
        return;  // then the libraries' lines show: better than losing ours
    }
    sys::file_calls::redirect(null, standard_error);
    sys::file_calls::close(null);
}

QuietStandardError::~QuietStandardError() {
    if (saved_ < 0) {
        return;
    }
    std::fflush(stderr);
    sys::file_calls::redirect(saved_, standard_error);
    sys::file_calls::close(saved_);
}

}  // namespace host
