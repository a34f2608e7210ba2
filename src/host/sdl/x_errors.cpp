#include "host/sdl/x_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace host {

namespace {

// Only what is safe wherever Xlib calls from: a write and the end, no unwinding through Xlib.
[[noreturn]] void say_and_end(const char* line) {
    const char* const prefix = "varnsel-intro: ";
    static_cast<void>(::write(2, prefix, std::strlen(prefix)));
    static_cast<void>(::write(2, line, std::strlen(line)));
    static_cast<void>(::write(2, "\n", 1));
    ::_exit(1);
}

extern "C" int on_x_error(Display* display, XErrorEvent* error) {
    // Drawing into a window that no longer exists fails as either.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        end_for_gone_window();
    }
    char text[160] = "the X server reported an error: ";
    const std::size_t used = std::strlen(text);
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
    std::snprintf(text, sizeof text, "the X server reported an error: code %d", code);
    say_and_end(text);
}

void report_x_errors_in_one_line() {
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_connection_lost);
}

}  // namespace host
