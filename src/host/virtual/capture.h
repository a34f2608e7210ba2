// One headless run of a program on the emulated PC, writing the refreshes asked for as PNGs
// and the sound as a WAV.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host/virtual/capture_options.h"
#include "host/virtual/capture_output.h"
#include "system/result.h"

namespace host {

struct CaptureResult {
    int status = 0;                  // the program's exit status, when it ended by itself
    bool reached_stop_time = false;  // the run was stopped at --until instead
    std::uint64_t frames_written = 0;
    pc::PitTime end_time = 0;
};

// Fails when a file cannot be written; a file that cannot even be opened fails before the run.
// `outputs`, opened already, see the run too and are finished with it.
sys::Result<CaptureResult> run_capture(const CaptureOptions& options, void (*program)(),
                                       std::span<CaptureOutput* const> outputs = {});

// Makes the folder if needed and checks that files can be made in it.
sys::Status prepare_output_dir(const std::string& path);

}  // namespace host
