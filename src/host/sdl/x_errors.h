// When the X server goes away or another client destroys the window, Xlib's own handlers print
// lines of Xlib's (five for a BadWindow) and exit. The program's own handlers say what
// happened in one line of its own and end it with status 1.
#pragma once

namespace host {

// Call before SDL opens the display, so that SDL's handler (which restores the screen's mode)
// runs first and hands on to these.
void report_x_errors_in_one_line();

// The same lines and end, for the errors of an X connection of the program's own, which no
// Xlib handler sees.
[[noreturn]] void end_for_gone_window();
[[noreturn]] void end_for_lost_connection();
[[noreturn]] void end_for_x_error(int code);

}  // namespace host
