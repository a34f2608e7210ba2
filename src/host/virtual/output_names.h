// Outputs of one run that would land in one file: each would overwrite the other, and the run
// would report both written.
#pragma once

#include "host/virtual/capture_options.h"
#include "system/result.h"

namespace host {

// Fails when two of the run's output files are one file (by name, by link or as the same file
// on disk), or when one of them is a frame file that the run writes.
sys::Status check_distinct_outputs(const CaptureOptions& options);

}  // namespace host
