// Outputs of one run that would land in one file: each would overwrite the other, and the run
// would report both written.
#pragma once

#include <cstdint>
#include <string>

#include "host/virtual/capture_options.h"
#include "system/result.h"

namespace host {

// Where the run writes a refresh's frame: DIR/frame-NNNNNN.png.
std::string frame_path(const std::string& dir, std::uint64_t refresh);

// Fails when two of the run's output files are one file (by name, by link, as the same file on
// disk, or as standard output, "-", by either name), or when one of them is a frame file that
// the run writes, whether or not its folder is there yet.
sys::Status check_distinct_outputs(const CaptureOptions& options);

}  // namespace host
