// varnsel-intro: the intro in a window, with its keyboard.
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "host/realtime/show_loop.h"
#include "host/sdl/intro_options.h"
#include "host/sdl/remembered_settings.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/x_errors.h"
#include "intro/control/program.h"
#include "pc/machine.h"
#include "system/program_arguments.h"
#include "system/standard_descriptors.h"
#include "system/standard_output.h"

// Reads the command line, answers help and version requests without opening a window, and
// otherwise runs the intro in an SDL host, again and again if the loop option is set. The settings
// in force come from the command line's options together with the remembered ones. Closing the
// window or a stop signal arrives as an exception and counts as a normal end, with status 0.
int main(int argc, char** argv) {
    sys::open_standard_descriptors();
    host::report_x_errors_in_one_line();
    const std::vector<std::string> words = sys::program_arguments(argc, argv);
    const std::vector<std::string_view> arguments(words.begin(), words.end());
    const auto parsed = host::parse_intro_command_line(arguments);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.reason().c_str());
        return 2;
    }
    switch (parsed->action) {
        case host::IntroCommand::Action::help:
            return sys::print_answer("varnsel-intro", host::intro_usage());
        case host::IntroCommand::Action::version:
            return sys::print_answer("varnsel-intro", "varnsel-intro " VARNSEL_VERSION "\n");
        case host::IntroCommand::Action::run:
            break;
    }
    try {
        const host::RememberedSettings settings(parsed->options,
                                                host::user_folders_from_environment());
        host::SdlHost host(settings.options());
        // Declared after the host so that it is destroyed before it, on a normal return as well as
        // when an exception unwinds the block: the window and volume it was given come from that
        // host.
        const host::SettingsAtExit keep(settings, host.window(), host.volume());
        return host::run_shows(
            host, {.program = intro::program_main,
                   .config = {},
                   .again = settings.options().loop,
                   .power_on_again = [&host] { host.power_on(); },
                   .with_machine = [&host](pc::Machine& machine) -> std::shared_ptr<void> {
                       // The host is told the machine's time of day at power-on before the stall
                       // cover is made. The cover is handed back as a shared_ptr<void>, so the
                       // caller can hold it without knowing its type, and it is destroyed when the
                       // last holder lets go.
                       host.powered_on(machine.time_of_day_at_power_on());
                       return std::make_shared<host::StallCover>(host, machine.fm_chip());
                   }});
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
