#include "host/sdl/x_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

namespace {

// All of `text` on standard error, what a signal or a full pipe cut short written on; where it
// cannot be written at all, the exit status still tells.
void say(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(2, text, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Only what is safe wherever Xlib calls from: a write and the end, no unwinding through Xlib.
[[noreturn]] void say_and_end(const char* line) {
    say("varnsel-intro: ");
    say(line);
    say("\n");
    ::_exit(1);
}

extern "C" int on_x_error(Display* display, XErrorEvent* error) {
    // Drawing into a window that no longer exists fails as either.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        say_and_end("the window is gone: another program destroyed it");
    }
    char text[160] = "the X server reported an error: ";
    const std::size_t used = std::strlen(text);
    XGetErrorText(display, error->error_code, text + used, static_cast<int>(sizeof text - used));
    say_and_end(text);
}

extern "C" int on_x_connection_lost(Display*) {
    say_and_end("the connection to the X display was lost");
}

}  // namespace

void report_x_errors_in_one_line() {
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_connection_lost);
}

}  // namespace host
