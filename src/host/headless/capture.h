// One headless run of a program on the emulated PC, writing the refreshes asked for as PNGs.
#pragma once

#include <cstdint>
#include <string>

#include "host/headless/capture_options.h"

namespace host {

struct CaptureResult {
    int status = 0;                  // the program's exit status, when it ended by itself
    bool reached_stop_time = false;  // the run was stopped at --until instead
    std::uint64_t frames_written = 0;
    pc::PitTime end_time = 0;
    std::string error;  // non-empty when the capture itself failed
};

CaptureResult run_capture(const CaptureOptions& options, void (*program)());

// Makes the folder if needed and checks that files can be made in it; an error message or "".
std::string prepare_output_dir(const std::string& path);

}  // namespace host
