// varnsel-capture: the intro on a virtual clock, written out as pictures and sound.
#include <csignal>
#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "host/virtual/capture.h"
#include "intro/control/program.h"
#include "system/standard_descriptors.h"
#include "system/unfinished_files.h"

namespace {

int capture(const std::vector<std::string_view>& arguments) {
    const auto parsed = host::parse_capture_command_line(arguments);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.reason().c_str());
        return 2;
    }
    if (parsed->help) {
        std::fputs(host::capture_usage().c_str(), stdout);
        return 0;
    }
    const auto result = host::run_capture(parsed->options, intro::program_main);
    if (!result) {
        std::fprintf(stderr, "varnsel-capture: %s\n", result.reason().c_str());
        return 1;
    }
    std::fprintf(stderr, "varnsel-capture: %llu frames written; %s at %.3f s\n",
                 static_cast<unsigned long long>(result->frames_written),
                 result->reached_stop_time ? "stopped" : "the intro ended",
                 pc::counts_to_seconds(result->end_time));
    return result->reached_stop_time ? 0 : result->status;
}

}  // namespace

int main(int argc, char** argv) {
    host::open_standard_descriptors();
    host::remove_unfinished_files_on({SIGINT, SIGTERM, SIGHUP, SIGPIPE});
    try {
        return capture({argv + 1, argv + argc});
    } catch (const std::bad_alloc&) {
        std::fputs("varnsel-capture: out of memory\n", stderr);
        return 1;
    }
}
