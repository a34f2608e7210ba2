/*
 * Turns the capture program's arguments into a CaptureCommand, or into a message saying what is
 * wrong. Each entry of the option table checks its own value and stores it in a shared Reading,
 * which also notes what was given explicitly. Only after the whole line is read are a GIF's
 * defaults filled in and the options checked against each other, because a later argument can
 * change what an earlier one means. A request for help or the version skips those last two steps.
 */
#include "host/virtual/capture_options.h"

#include <charconv>
#include <cmath>

#include "host/files/wav_writer.h"
#include "system/command_line.h"
#include "system/number_text.h"

namespace host {

namespace {

// Signs, exponents and a second point fail the digit test. "12.5" gathers digits 125 and scale 10,
// which gives 12.5.
std::optional<double> parse_seconds(std::string_view text) {
    // Plain decimals only (digits and one point). The digits as one integer over a power of ten,
    // both exact in a double, divide to the correctly rounded value: what from_chars gives, which
    // the web build's C++ library lacks for floating point.
    constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
    std::uint64_t digits = 0;
    double scale = 1;
    bool point = false, any = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // Tested before the multiplication: digits is then at most 900719925474098, and ten times
        // that plus 9 is still below 2^53. Fifteen significant digits therefore fit, a sixteenth
        // only sometimes.
        if (c < '0' || c > '9' || digits >= exact_limit / 10) {
            return std::nullopt;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        scale *= point ? 10 : 1;
        any = true;
    }
    const double value = static_cast<double>(digits) / scale;
    // An empty text and a lone "." hold no digit and fail here. Exactly 10000000 seconds still
    // passes.
    if (!any || value > 1e7) {
        return std::nullopt;
    }
    return value;
}

std::optional<ScriptedKey> parse_key(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto seconds = parse_seconds(text.substr(0, colon));
    const auto scancode = sys::parse_number<std::uint8_t>(text.substr(colon + 1), 16);
    if (!seconds || !scancode) {
        return std::nullopt;
    }
    return ScriptedKey{pc::seconds_to_counts(*seconds), *scancode};
}

// Takes "100" as that one refresh, "100-" as everything from it on and "100-200" with both ends
// included. first_frame is stored before the end is read, so "20-10" returns false with
// first_frame already at 20.
bool parse_frame_range(std::string_view text, CaptureOptions& options) {
    const auto dash = text.find('-');
    // Without a dash, find gives npos and substr then takes the whole text, so one call serves all
    // three forms.
    const auto first = sys::parse_number<std::uint64_t>(text.substr(0, dash));
    if (!first) {
        return false;
    }
    options.first_frame = *first;
    if (dash == std::string_view::npos) {
        options.last_frame = *first;
        return true;
    }
    if (dash + 1 == text.size()) {
        options.last_frame = std::numeric_limits<std::uint64_t>::max();  // open-ended
        return true;
    }
    const auto last = sys::parse_number<std::uint64_t>(text.substr(dash + 1));
    if (!last || *last < *first) {
        return false;
    }
    options.last_frame = *last;
    return true;
}

// What the options ask for as a whole, once each of them is known to be well-formed.
std::optional<std::string> inconsistency(const CaptureOptions& options, bool frames_chosen,
                                         const std::string& until_text) {
    // Goes by the flag and not by the values, since "--every 1" leaves the options equal to their
    // defaults. A video is enough for --frames; --every above 1 is then refused by the video's own
    // check.
    if (frames_chosen && options.output_dir.empty() && options.video_path.empty()) {
        return "--frames and --every choose frames to write: give an output folder";
    }
    if (!options.video_path.empty()) {
        if (const auto problem = video_inconsistency(options)) {
            return problem;
        }
    }
    // Judged by the stop time, before anything runs: a program that would end early by itself is
    // refused too, and so is a WAV sent to standard output.
    const std::uint64_t samples = options.stop_time / pc::counts_per_fm_sample;
    if (!options.wav_path.empty() && samples > wav_max_samples) {
        // Multiplied before dividing, so that only the final whole second is rounded, and
        // downwards: the limit named in the message never exceeds what fits.
        const auto longest = wav_max_samples * pc::counts_per_fm_sample / pc::pit_hz;
        return "--until " + until_text + ": a WAV file holds at most " + std::to_string(longest) +
               " s of sound at the FM chip's rate (its sizes are 32-bit)";
    }
    return std::nullopt;
}

// Both results are stored together at the end, so a refused text leaves the earlier size in place.
// The limits belong to width and height separately: 7680x4320 passes, 4320x7680 does not.
bool parse_size(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const auto w = sys::parse_number<int>(text.substr(0, x));
    const auto h = sys::parse_number<int>(text.substr(x + 1));
    // Even, for the colour planes at half size; as large as the codecs take.
    if (!w || !h || *w < 16 || *h < 16 || *w > 7680 || *h > 4320 || *w % 2 != 0 || *h % 2 != 0) {
        return false;
    }
    width = *w;
    height = *h;
    return true;
}

// A file to write, named: not empty, and not standard output, which no container here streams.
bool set_file_name(std::string& path, std::string_view text) {
    // Stored even when the name is refused; the return value alone tells whether it may be used.
    path = std::string(text);
    return !text.empty() && text != "-";
}

// The command line as read so far: what the checks of the whole need beside the options.
struct Reading {
    CaptureCommand command;
    // Set by --frames and --every, whose values can equal the defaults and so cannot show that
    // they were given.
    bool frames_chosen = false;
    // Tells an explicit 1600x1200 from the default of the same size, which a GIF replaces.
    bool size_chosen = false;
    // The stop time as typed, for quoting in a message; the initial text has to match the 300
    // seconds in CaptureOptions.
    std::string until_text = "300";
};

// A GIF's frames last whole hundredths of a second, and browsers show those of one hundredth
// as ten: its rates are 100 / N frames a second, at most 50. Its default is small, as GIFs are.
constexpr int gif_fps = 25;
// Has to stay 4:3, or the default itself would fail the GIF size check: 640 * 3 and 480 * 4 are
// both 1920.
constexpr int gif_width = 640, gif_height = 480;

// Must wait until all arguments are read, as --fps or --video-size may stand before or after
// --video.
void settle_gif_defaults(Reading& reading) {
    CaptureOptions& options = reading.command.options;
    if (!options.video_path.ends_with(".gif")) {
        return;
    }
    // 0 can only mean that no rate was given, because --fps accepts nothing below 1.
    options.fps = options.fps == 0 ? gif_fps : options.fps;
    if (!reading.size_chosen) {
        options.video_width = gif_width;
        options.video_height = gif_height;
    }
}

// Leaves the time as it was when the text is no valid number of seconds.
bool set_seconds(pc::PitTime& time, std::string_view text) {
    const auto seconds = parse_seconds(text);
    if (seconds) {
        time = pc::seconds_to_counts(*seconds);
    }
    return seconds.has_value();
}

// An empty output_dir means that no folder has been given yet. That is why an empty name is
// refused: stored, it would look like none, and a second folder would slip through.
sys::Status take_output_dir(Reading& reading, std::string_view word) {
    std::string& output_dir = reading.command.options.output_dir;
    if (!output_dir.empty()) {
        return sys::Failure{"more than one output folder given"};
    }
    if (word.empty()) {
        return sys::Failure{"the output folder's name is empty"};
    }
    output_dir = std::string(word);
    return sys::Status::success();
}

// Every option of the capture program, in the usage's order.
const sys::Option<Reading> options[] = {
    {"--until", "a time in seconds",
     [](Reading& r, std::string_view v) {
         // Kept before the value is checked, and replaced together with the stop time when the
         // option is repeated.
         r.until_text = std::string(v);
         return set_seconds(r.command.options.stop_time, v);
     }},
    {"--frames", "FIRST[-LAST] with FIRST <= LAST",
     [](Reading& r, std::string_view v) {
         r.frames_chosen = true;
         return parse_frame_range(v, r.command.options);
     }},
    {"--every", "a whole number of at least 1",
     [](Reading& r, std::string_view v) {
         const auto every = sys::parse_number<std::uint64_t>(v);
         // Zero has to be refused, since wants_frame takes a remainder by this number.
         if (!every || *every == 0) {
             return false;
         }
         r.command.options.every = *every;
         r.frames_chosen = true;
         return true;
     }},
    {"--key", "SECONDS:SCANCODE (scancode in hex, 00..FF)",
     [](Reading& r, std::string_view v) {
         const auto key = parse_key(v);
         if (key) {
             // Appended, so repeated options add up; the keys stay in the order of the command
             // line and are not sorted by time here.
             r.command.options.keys.push_back(*key);
         }
         return key.has_value();
     }},
    {"--esc", "a time in seconds",
     [](Reading& r, std::string_view v) {
         const auto seconds = parse_seconds(v);
         if (seconds) {
             // In scancode set 1 a release is the press code with the top bit set, hence 0x01 and
             // 0x81. "--esc 12.5" presses at 12.5 and releases at 12.6 seconds.
             r.command.options.keys.push_back({pc::seconds_to_counts(*seconds), 0x01});
             r.command.options.keys.push_back({pc::seconds_to_counts(*seconds + 0.1), 0x81});
         }
         return seconds.has_value();
     }},
    {"--time-of-day", "a whole number of seconds",
     [](Reading& r, std::string_view v) {
         const auto seconds = sys::parse_number<std::uint32_t>(v);
         if (seconds) {
             r.command.options.machine.time_of_day = *seconds;
         }
         return seconds.has_value();
     }},
    {"--free-memory", "a number of bytes",
     [](Reading& r, std::string_view v) {
         const auto bytes = sys::parse_number<std::uint32_t>(v);
         if (bytes) {
             r.command.options.machine.free_memory = *bytes;
         }
         return bytes.has_value();
     }},
    {"--no-vga", "",
     [](Reading& r, std::string_view) {
         r.command.options.machine.vga_present = false;
         return true;
     }},
    {"--no-fm", "",
     [](Reading& r, std::string_view) {
         r.command.options.machine.fm_chip_present = false;
         return true;
     }},
    {"--wav", "a file name (\"-\" for standard output)",
     [](Reading& r, std::string_view v) {
         r.command.options.wav_path = std::string(v);
         // Accepts "-", which set_file_name refuses: of the files named here, only the WAV can go
         // to standard output.
         return !v.empty();
     }},
    {"--video", "a file name",
     [](Reading& r, std::string_view v) { return set_file_name(r.command.options.video_path, v); }},
    {"--video-size", "WIDTHxHEIGHT, both even, from 16x16 to 7680x4320",
     [](Reading& r, std::string_view v) {
         // Set even when the size equals a default, so that a GIF keeps what was asked for and is
         // checked against it.
         r.size_chosen = true;
         return parse_size(v, r.command.options.video_width, r.command.options.video_height);
     }},
    {"--fps", "a whole number of frames a second from 1 to 70",
     [](Reading& r, std::string_view v) {
         const auto fps = sys::parse_number<int>(v);
         // 0 is refused because inside the options it stands for one video frame a refresh. With
         // about 70.086 refreshes a second, a whole rate above 70 would have to show some of them
         // twice.
         if (!fps || *fps < 1 || *fps > 70) {
             return false;
         }
         r.command.options.fps = *fps;
         return true;
     }},
    {"--lossless", "",
     [](Reading& r, std::string_view) {
         r.command.options.lossless = true;
         return true;
     }},
    {"--music", "a file name",
     [](Reading& r, std::string_view v) { return set_file_name(r.command.options.music_path, v); }},
    {"--opl", "a file name",
     [](Reading& r, std::string_view v) { return set_file_name(r.command.options.opl_path, v); }},
    {"--quiet", "",
     [](Reading& r, std::string_view) {
         r.command.options.quiet = true;
         return true;
     }},
    {"-h, --help", "",
     [](Reading& r, std::string_view) {
         // Only noted here; parse_capture_command_line acts on it after the whole line has been
         // read.
         r.command.help = true;
         return true;
     },
     true},
    {"--version", "",
     [](Reading& r, std::string_view) {
         r.command.version = true;
         return true;
     },
     true},
};

}  // namespace

// Returns the first problem found, or nothing. The caller must have set a video path, and for a
// GIF also a rate other than 0, because the rate is used as a divisor below.
std::optional<std::string> video_inconsistency(const CaptureOptions& asked) {
    const std::string& path = asked.video_path;
    const auto ends_with = [&](std::string_view ending) { return path.ends_with(ending); };
    // The comparison is case-sensitive, so a name ending in ".MP4" is refused.
    if (!ends_with(".mp4") && !ends_with(".webm") && !ends_with(".mkv") && !ends_with(".gif")) {
        return "--video " + path +
               ": the name ends in .mp4 (H.264 and AAC), .webm (VP9 and Opus), "
               ".mkv (H.264 and FLAC; --lossless: FFV1 and FLAC) or .gif";
    }
    if (ends_with(".gif")) {
        // A frame must last a whole number of hundredths: 25 gives 4 and passes, while 30 leaves a
        // remainder of 10 and fails. 100 would divide evenly but give a single hundredth, so the
        // limit of 50 is tested separately.
        if (asked.fps > 50 || 100 % asked.fps != 0) {
            return "--fps " + std::to_string(asked.fps) +
                   ": a GIF's frames last whole hundredths of a second, at least two: "
                   "50, 25, 20, 10, 5, 4, 2 or 1 a second";
        }
        // Multiplied crosswise to compare the ratio without rounding: 800x600 gives 2400 on both
        // sides, 1600x900 gives 4800 against 3600 and is refused.
        if (asked.video_width * 3 != asked.video_height * 4) {
            return "--video-size " + std::to_string(asked.video_width) + "x" +
                   std::to_string(asked.video_height) +
                   ": a GIF is the 4:3 picture alone (640x480, 800x600, 1600x1200...)";
        }
    }
    if (asked.lossless && !ends_with(".mkv")) {
        return std::string("--lossless: only a .mkv video holds lossless pictures");
    }
    if (asked.every != 1) {
        return std::string(
            "--every leaves gaps that no video shows: a video shows every "
            "refresh from the first to the last asked (--frames FIRST-LAST)");
    }
    // The run stops at --until: a video whose first refresh comes later would hold no picture.
    const std::uint64_t after_the_last = asked.stop_time / pc::counts_per_refresh + 1;
    // The first test is a coarse bound that keeps huge refresh numbers out of refresh_time; the
    // second compares the actual time. A refresh falling exactly on the stop time is still
    // accepted.
    if (asked.first_frame > after_the_last ||
        pc::refresh_time(asked.first_frame) > asked.stop_time) {
        return "--frames " + std::to_string(asked.first_frame) +
               ": that refresh comes after --until, so the video would hold no picture";
    }
    return std::nullopt;
}

// The defaults and limits in this text are typed by hand, among them 300 seconds, 1600x1200,
// 640x480 and a GIF's 25 frames a second. Changing one in the code means changing it here too.
std::string capture_usage() {
    return "usage: varnsel-capture [OPTIONS] [OUTPUT_DIR]\n"
           "Runs the intro headless on a virtual clock, as fast as the machine allows, and writes\n"
           "the refreshes asked for as OUTPUT_DIR/frame-NNNNNN.png (NNNNNN: the refresh since\n"
           "power-on, 70.086 a second). Exits with the intro's own status.\n"
           "  --until SECONDS        stop at this machine time (default 300)\n"
           "  --frames FIRST[-LAST]  only these refreshes (LAST may be left open: FIRST-)\n"
           "  --every N              only every N-th of them (default 1)\n"
           "  --key SECONDS:SCANCODE a set-1 scancode in hex at a time, e.g. --key 12.5:01\n"
           "  --esc SECONDS          press Esc at SECONDS and release it 0.1 s later\n"
           "  --time-of-day SECONDS  the clock the intro reads at start (default 0)\n"
           "  --free-memory BYTES    DOS memory free for the intro (default 400000)\n"
           "  --no-vga               the PC has no VGA\n"
           "  --no-fm                the PC has no FM sound chip\n"
           "  --wav FILE             write the sound as a 16-bit mono WAV at 49,716 Hz, as the\n"
           "                         run goes (\"-\": to standard output; at most 43,195 s)\n"
           "  --video FILE           write a video of the run with its sound: FILE.mp4 (H.264,\n"
           "                         AAC), FILE.webm (VP9, Opus) or FILE.mkv (H.264, FLAC);\n"
           "                         from the first to the last refresh of --frames, if given;\n"
           "                         FILE.gif: an animated GIF, silent, each refresh's colours\n"
           "  --video-size WxH       its picture size (default 1600x1200: 5 x 6 pixels a\n"
           "                         320 x 200 pixel; a GIF 640x480, 4:3 only); the 4:3\n"
           "                         picture centred in it\n"
           "  --fps N                N frames a second, each the refresh on show at its moment\n"
           "                         (default: every refresh, 70.086 a second; a GIF 25, and\n"
           "                         50, 20, 10, 5, 4, 2 or 1)\n"
           "  --lossless             the .mkv video's pictures exactly (FFV1, RGB)\n"
           "  --music FILE           write the built-in music as the HSC-Tracker module it is\n"
           "  --opl FILE             write the run's FM register writes with their times as a\n"
           "                         DOSBox raw OPL capture (DRO version 2)\n"
           "  --quiet                no progress line on a terminal\n"
           "  -h, --help             this text\n"
           "  --version              the program's version\n"
           "An option given twice counts as given last; --key and --esc add up. Files are\n"
           "written whole or not at all; a pipe or a device named as the WAV gets the sound.\n";
}

// Reads all arguments, settles what depends on several of them, then checks the result as a whole;
// the first problem becomes the failure.
sys::Result<CaptureCommand> parse_capture_command_line(
    std::span<const std::string_view> arguments) {
    Reading reading;
    if (const sys::Status read = sys::read_command_line<Reading>(
            "varnsel-capture", options, arguments, reading, take_output_dir);
        !read) {
        return sys::Failure{read.reason()};
    }
    // Returned without the checks of the whole, so "--help" works beside options that contradict
    // each other. Callers should look at these two flags before using the options.
    if (reading.command.help || reading.command.version) {
        return reading.command;
    }
    // Has to come before the checks: they take the GIF's rate as a divisor, and it is still 0 here
    // if --fps was not given.
    settle_gif_defaults(reading);
    if (const auto problem =
            inconsistency(reading.command.options, reading.frames_chosen, reading.until_text)) {
        return sys::usage_failure("varnsel-capture", *problem);
    }
    return reading.command;
}

}  // namespace host
