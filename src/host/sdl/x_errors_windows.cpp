#include "host/sdl/x_errors.h"

namespace host {

void report_x_errors_in_one_line() {}  // no X server on Windows

}  // namespace host
