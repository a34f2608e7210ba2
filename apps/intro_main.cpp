// varnsel-intro: the intro in a window, with its keyboard.
#include <cstdio>
#include <stdexcept>

#include "host/sdl/sdl_host.h"
#include "intro/control/program.h"
#include "pc/machine.h"

int main() {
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
