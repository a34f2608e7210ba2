// The capture program's command line.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/virtual/headless_host.h"
#include "pc/machine.h"
#include "system/result.h"

namespace host {

struct CaptureOptions {
    std::string output_dir;  // empty: no frames are written
    std::string wav_path;    // empty: the sound is not written; "-": standard output
    std::uint64_t first_frame = 0;
    std::uint64_t last_frame = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t every = 1;
    pc::PitTime stop_time = 300 * pc::pit_hz;
    std::vector<ScriptedKey> keys;
    pc::MachineConfig machine{.time_of_day = 0};

    bool wants_frame(std::uint64_t refresh) const {
        return !output_dir.empty() && refresh >= first_frame && refresh <= last_frame &&
               (refresh - first_frame) % every == 0;
    }
};

struct CaptureCommand {
    bool help = false;  // only the usage is asked for
    CaptureOptions options;
};

// Fails with what is wrong, for standard error.
Result<CaptureCommand> parse_capture_command_line(std::span<const std::string_view> arguments);
std::string capture_usage();

}  // namespace host
