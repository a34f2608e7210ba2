// varnsel-capture: the intro on a virtual clock, written out as pictures.
#include <cstdio>
#include <string_view>
#include <vector>

#include "host/headless/capture.h"
#include "intro/control/program.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = host::parse_capture_command_line(arguments);
    if (parsed.help) {
        std::fputs(host::capture_usage().c_str(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    const auto result = host::run_capture(*parsed.options, intro::program_main);
    if (!result.error.empty()) {
        std::fprintf(stderr, "varnsel-capture: %s\n", result.error.c_str());
        return 1;
    }
    std::fprintf(stderr, "varnsel-capture: %llu frames written; %s at %.3f s\n",
                 static_cast<unsigned long long>(result.frames_written),
                 result.reached_stop_time ? "stopped" : "the intro ended",
                 pc::counts_to_seconds(result.end_time));
    return result.reached_stop_time ? 0 : result.status;
}
