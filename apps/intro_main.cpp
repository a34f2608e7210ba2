// varnsel-intro: the intro in a window, with its keyboard.
#include <cstdio>
#include <stdexcept>

#include "host/sdl/sdl_host.h"
#include "host/sdl/x_errors.h"
#include "host/standard_descriptors.h"
#include "intro/control/program.h"
#include "pc/machine.h"

int main() {
    host::open_standard_descriptors();
    host::report_x_errors_in_one_line();
    try {
        host::SdlHost host;
        pc::Machine machine(host, pc::MachineConfig{});
        return machine.run(intro::program_main);
    } catch (const pc::HostStop&) {
        return 0;  // the window was closed, or SIGINT or SIGTERM came
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "varnsel-intro: %s\n", error.what());
        return 1;
    }
}
