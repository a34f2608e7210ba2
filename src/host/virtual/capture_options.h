// The capture program's command line.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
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
    std::string video_path;  // empty: no video; the container from the name's ending
    int video_width = 1600, video_height = 1200;  // a GIF's: 640 x 480
    int fps = 0;  // 0: one video frame a refresh (a GIF's: 25 a second)
    bool lossless = false;
    std::string music_path;  // the built-in module, as it is
    std::string opl_path;    // the run's FM register writes, as a DOSBox raw OPL capture
    bool quiet = false;      // no progress line
    std::uint64_t first_frame = 0;
    std::uint64_t last_frame = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t every = 1;
    pc::PitTime stop_time = 300 * pc::pit_hz;
    std::vector<ScriptedKey> keys;
    pc::MachineConfig machine{.time_of_day = 0};

    // The refreshes that the video shows (and that --frames chose, when given).
    bool in_range(std::uint64_t refresh) const {
        return refresh >= first_frame && refresh <= last_frame;
    }
    bool wants_frame(std::uint64_t refresh) const {
        return !output_dir.empty() && refresh >= first_frame && refresh <= last_frame &&
               (refresh - first_frame) % every == 0;
    }
};

struct CaptureCommand {
    bool help = false;     // only the usage is asked for
    bool version = false;  // only the version is asked for
    CaptureOptions options;
};

// Fails with what is wrong, for standard error.
sys::Result<CaptureCommand> parse_capture_command_line(std::span<const std::string_view> arguments);
std::string capture_usage();
// What is wrong with the options of a video as a whole, if anything.
std::optional<std::string> video_inconsistency(const CaptureOptions& options);

}  // namespace host
