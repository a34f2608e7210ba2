#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "system/standard_descriptors.h"

namespace sys {

namespace {

bool is_open(int descriptor) {
    const auto handle = ::_get_osfhandle(descriptor);
    return handle != -1 && handle != -2;
}

}  // namespace

// A window program (no console of its own) started from a console writes its lines there, as
// a console program would; started from the desktop it has no console, and writes into NUL.
ReopenedDescriptors open_standard_descriptors() {
    ReopenedDescriptors reopened;
    bool* const flags[] = {&reopened.input, &reopened.output, &reopened.error};
    std::FILE* const streams[] = {stdin, stdout, stderr};
    bool console = GetConsoleWindow() != nullptr;
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (is_open(descriptor)) {
            continue;
        }
        if (!console) {
            console = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
        }
        const char* device = console ? (descriptor == 0 ? "CONIN$" : "CONOUT$") : "NUL";
        const char* mode = descriptor == 0 ? "r" : "w";
        *flags[descriptor] = !console;
        if (std::freopen(device, mode, streams[descriptor]) == nullptr) {
            *flags[descriptor] = true;
        }
    }
    return reopened;
}

}  // namespace sys
