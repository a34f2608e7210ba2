#include "host/sdl/x_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

constexpr char x_error_prefix[] = "the X server reported an error: ";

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
        end_for_gone_window();
    }
    char text[160] = {};
    std::memcpy(text, x_error_prefix, sizeof x_error_prefix);
    const std::size_t used = sizeof x_error_prefix - 1;
    XGetErrorText(display, error->error_code, text + used, static_cast<int>(sizeof text - used));
    say_and_end(text);
}

extern "C" int on_x_connection_lost(Display*) {
    end_for_lost_connection();
}

}  // namespace

void end_for_gone_window() {
    say_and_end("the window is gone: another program destroyed it");
}

void end_for_lost_connection() {
    say_and_end("the connection to the X display was lost");
}

void end_for_x_error(int code) {
    char text[80];
    std::snprintf(text, sizeof text, "%scode %d", x_error_prefix, code);
    say_and_end(text);
}

void report_x_errors_in_one_line() {
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_connection_lost);
}

}  // namespace host
