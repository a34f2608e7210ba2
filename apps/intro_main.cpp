// varnsel-intro: the intro in a window, with its keyboard.
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "host/sdl/intro_options.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/x_errors.h"
#include "intro/control/program.h"
#include "pc/machine.h"
#include "system/standard_descriptors.h"

int main(int argc, char** argv) {
    host::open_standard_descriptors();
    host::report_x_errors_in_one_line();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = host::parse_intro_command_line(arguments);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.reason().c_str());
        return 2;
    }
    switch (parsed->action) {
        case host::IntroCommand::Action::help:
            std::fputs(host::intro_usage().c_str(), stdout);
            return 0;
        case host::IntroCommand::Action::version:
            std::puts("varnsel-intro " VARNSEL_VERSION);
            return 0;
        case host::IntroCommand::Action::run:
            break;
    }
    try {
        host::SdlHost host(parsed->options);
        pc::Machine machine(host, pc::MachineConfig{});
        host.powered_on(machine.time_of_day_at_power_on());
        const host::StallCover cover(host, machine.fm_chip());
        return machine.run(intro::program_main);
    } catch (const pc::HostStop&) {
        return 0;  // the window was closed, or SIGINT or SIGTERM came
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "varnsel-intro: %s\n", error.what());
        return 1;
    } catch (const std::bad_alloc&) {
        std::fputs("varnsel-intro: out of memory\n", stderr);
        return 1;
    }
}
