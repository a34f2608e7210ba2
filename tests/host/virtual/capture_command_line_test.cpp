// The capture program's command line: what each form of an option asks for, and what is
// refused as a usage error before anything runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/virtual/capture_options.h"

namespace {

using Arguments = std::vector<std::string_view>;

// One command line that has to parse. The arguments are views, not copies, so they have to point
// at text that outlives the table, as string literals do.
struct Accepted {
    // Also the last part of the test's name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    const char* name;
    Arguments arguments;
    // Each row's lambda has a type of its own; std::function gives them one, so that they fit in
    // one array. It answers for all of a row's conditions at once, so a failure names the row but
    // not the condition.
    std::function<bool(const host::CaptureOptions&)> holds;
};

const Accepted accepted[] = {
    {"Defaults",
     {},
     [](const auto& o) {
         // Times are held in PIT counts, so the default stop is five minutes' worth. In the next
         // row, 1.5 s at 1,193,182 counts a second gives 1'789'773.
         return o.stop_time == 300 * pc::pit_hz && o.output_dir.empty() && o.wav_path.empty() &&
                o.machine.time_of_day == 0 && o.machine.vga_present && o.machine.fm_chip_present;
     }},
    {"UntilInSeconds", {"--until", "1.5"}, [](const auto& o) { return o.stop_time == 1'789'773; }},
    {"OneFrame",
     {"--frames", "7", "out"},
     [](const auto& o) { return o.wants_frame(7) && !o.wants_frame(6) && !o.wants_frame(8); }},
    {"OpenRangeEveryThird",
     {"--frames", "10-", "--every", "3", "out"},
     [](const auto& o) { return o.wants_frame(10) && o.wants_frame(13) && !o.wants_frame(11); }},
    {"LaterFramesReplaceEarlier",
     {"--frames", "5-10", "--frames", "20-", "out"},
     [](const auto& o) { return !o.wants_frame(5) && o.wants_frame(20) && o.wants_frame(99); }},
    {"LaterFramesReplaceOpenOnes",
     {"--frames", "20-", "--frames", "5-10", "out"},
     [](const auto& o) { return o.wants_frame(5) && o.wants_frame(10) && !o.wants_frame(20); }},
    {"KeysAddUp",
     {"--key", "2:1e", "--esc", "1"},
     [](const auto& o) {
         // The scancode is read as hexadecimal. One --esc adds two keys, the press 0x01 and its
         // release 0x81 (the same code with the top bit set) at a later time. Keys stay in the
         // order given, not sorted by time: the one at 2 s comes before Esc at 1 s.
         return o.keys.size() == 3 && o.keys[0].scancode == 0x1E && o.keys[1].scancode == 0x01 &&
                o.keys[2].scancode == 0x81 && o.keys[2].time > o.keys[1].time;
     }},
    {"FreeMemory",
     {"--free-memory", "1234"},
     [](const auto& o) { return o.machine.free_memory == 1234u; }},
    {"TimeOfDay",
     {"--time-of-day", "86399"},
     [](const auto& o) { return o.machine.time_of_day == 86399u; }},
    {"NoVgaNoFm",
     {"--no-vga", "--no-fm"},
     [](const auto& o) { return !o.machine.vga_present && !o.machine.fm_chip_present; }},
    {"WavToStandardOutput", {"--wav", "-"}, [](const auto& o) { return o.wav_path == "-"; }},
    {"WavAsLongAsOneHolds",
     {"--until", "43195", "--wav", "x.wav"},
     [](const auto& o) { return o.wav_path == "x.wav"; }},
    {"VideoDefaults",
     {"--video", "show.mp4"},
     [](const auto& o) {
         // A rate of 0 means that none was given, since --fps 0 itself is refused. The defaults
         // depend on the name's ending: a .gif gets 640 x 480 at 25. GifSizeAndRate puts its size
         // and rate before --video, so the ending's defaults must not overwrite values already
         // given.
         return o.video_path == "show.mp4" && o.video_width == 1600 && o.video_height == 1200 &&
                o.fps == 0 && !o.lossless && !o.quiet;
     }},
    {"VideoOfAFramesRangeWithoutAFolder",
     {"--frames", "100-200", "--video", "zoom.webm"},
     [](const auto& o) {
         // Both ends of the range belong to it. The video is what makes the missing folder
         // acceptable: FramesWithoutAFolder has a range with neither and is refused.
         return o.output_dir.empty() && o.in_range(100) && o.in_range(200) && !o.in_range(201);
     }},
    {"VideoSizeRateLossless",
     {"--video", "a.mkv", "--video-size", "640x480", "--fps", "30", "--lossless", "--quiet"},
     [](const auto& o) {
         return o.video_width == 640 && o.video_height == 480 && o.fps == 30 && o.lossless &&
                o.quiet;
     }},
    {"GifDefaults",
     {"--video", "show.gif"},
     [](const auto& o) { return o.video_width == 640 && o.video_height == 480 && o.fps == 25; }},
    {"GifSizeAndRate",
     {"--video-size", "1600x1200", "--fps", "50", "--video", "show.gif"},
     [](const auto& o) { return o.video_width == 1600 && o.video_height == 1200 && o.fps == 50; }},
    {"MusicAndOpl",
     {"--music", "a.hsc", "--opl", "a.dro"},
     [](const auto& o) { return o.music_path == "a.hsc" && o.opl_path == "a.dro"; }},
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside the type.
// Without it a failure would print the row as raw bytes.
void PrintTo(const Accepted& c, std::ostream* out) {
    *out << c.name;
}

class CaptureCommandLineAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(CaptureCommandLineAccepts, WhatItAsksFor) {
    const auto parsed = host::parse_capture_command_line(GetParam().arguments);
    // Stops the test here on a refusal, because the lines below read the parsed value, which
    // exists only on success.
    ASSERT_TRUE(parsed.ok()) << parsed.reason();
    EXPECT_FALSE(parsed->help);
    EXPECT_TRUE(GetParam().holds(parsed->options));
}

// The lambda puts the row's name in place of its index, so a single row can be picked with a
// filter, as in Forms/CaptureCommandLineAccepts.WhatItAsksFor/OneFrame.
INSTANTIATE_TEST_SUITE_P(Forms, CaptureCommandLineAccepts, testing::ValuesIn(accepted),
                         [](const auto& c) { return std::string(c.param.name); });

struct Refused {
    const char* name;
    Arguments arguments;
    const char* says;  // the start of the message, after "varnsel-capture: "
};

// Several rows sit just past a limit whose near side is in the accepted table: 43195 s of WAV
// passes there and 43196 fails here. A GIF at 25 or 50 frames a second lasts 4 or 2 hundredths a
// frame, but at 30 it would need 3.33. Refresh 2000 at about 70 Hz comes near 28.5 s, well after a
// stop at 10 s. 18446744073709551615 is the largest 64-bit number, so the comparison with the stop
// must hold even where turning a refresh into a time could overflow.
const Refused refused[] = {
    {"UnknownOption", {"--bogus"}, "unknown option '--bogus'"},
    {"MissingValue", {"--until"}, "--until needs a value"},
    {"NegativeTime", {"--until", "-1"}, "--until: '-1' is not a time in seconds"},
    {"UnreadableKeyTime", {"--key", "1x:81"}, "--key: '1x:81' is not SECONDS:SCANCODE"},
    {"ScancodeOutOfRange", {"--key", "1:100"}, "--key: '1:100' is not SECONDS:SCANCODE"},
    {"EveryZero", {"--every", "0", "out"}, "--every: '0' is not a whole number of at least 1"},
    {"RangeBackwards", {"--frames", "9-3", "out"}, "--frames: '9-3' is not FIRST[-LAST]"},
    {"FreeMemoryNotANumber",
     {"--free-memory", "lots"},
     "--free-memory: 'lots' is not a number of bytes"},
    {"EmptyWav", {"--wav", ""}, "--wav: '' is not a file name"},
    {"EmptyFolder", {""}, "the output folder's name is empty"},
    {"TwoFolders", {"a", "b"}, "more than one output folder given"},
    {"FramesWithoutAFolder", {"--frames", "5-10"}, "--frames and --every choose frames"},
    {"EveryWithoutAFolder", {"--every", "2"}, "--frames and --every choose frames"},
    {"WavLongerThanOneHolds",
     {"--until", "43196", "--wav", "x.wav"},
     "--until 43196: a WAV file holds at most 43195 s"},
    {"VideoOfNoKnownContainer", {"--video", "a.avi"}, "--video a.avi: the name ends in .mp4"},
    {"LosslessOutsideMkv",
     {"--video", "a.webm", "--lossless"},
     "--lossless: only a .mkv video holds lossless pictures"},
    {"VideoWithGaps",
     {"--video", "a.mp4", "--frames", "0-100", "--every", "2"},
     "--every leaves gaps that no video shows"},
    {"VideoOfFramesAfterTheStop",
     {"--video", "a.mp4", "--until", "10", "--frames", "2000-3000"},
     "--frames 2000: that refresh comes after --until, so the video would hold no picture"},
    {"VideoOfFramesFarBeyondTheStop",
     {"--video", "a.mp4", "--frames", "18446744073709551615"},
     "--frames 18446744073709551615: that refresh comes after --until"},
    {"GifAtARateItCannotHold",
     {"--video", "a.gif", "--fps", "30"},
     "--fps 30: a GIF's frames last whole hundredths of a second"},
    {"GifFasterThanBrowsersShow",
     {"--video", "a.gif", "--fps", "70"},
     "--fps 70: a GIF's frames last whole hundredths"},
    {"GifNotFourByThree",
     {"--video", "a.gif", "--video-size", "800x480"},
     "--video-size 800x480: a GIF is the 4:3 picture alone"},
    {"GifLossless", {"--video", "a.gif", "--lossless"}, "--lossless: only a .mkv video"},
    {"VideoToStandardOutput", {"--video", "-"}, "--video: '-' is not a file name"},
    {"EmptyOpl", {"--opl", ""}, "--opl: '' is not a file name"},
    {"VideoSizeOdd", {"--video-size", "641x480"}, "--video-size: '641x480' is not WIDTHxHEIGHT"},
    {"VideoSizeTiny", {"--video-size", "8x6"}, "--video-size: '8x6' is not WIDTHxHEIGHT"},
    {"VideoSizeHuge", {"--video-size", "8000x6000"}, "--video-size: '8000x6000' is not"},
    {"VideoSizeNoX", {"--video-size", "640"}, "--video-size: '640' is not WIDTHxHEIGHT"},
    {"FpsZero", {"--fps", "0"}, "--fps: '0' is not a whole number of frames a second"},
    {"FpsAboveTheShow", {"--fps", "71"}, "--fps: '71' is not a whole number of frames"},
};

void PrintTo(const Refused& c, std::ostream* out) {
    *out << c.name;
}

// A fixture carries one parameter type, so the refused rows need their own.
class CaptureCommandLineRefuses : public testing::TestWithParam<Refused> {};

TEST_P(CaptureCommandLineRefuses, WithAUsageMessage) {
    const auto parsed = host::parse_capture_command_line(GetParam().arguments);
    ASSERT_FALSE(parsed.ok());
    // Only the start is compared, so a row may quote as much of the message as identifies its
    // cause. The program's name is added here once for all rows.
    EXPECT_TRUE(parsed.reason().starts_with(std::string("varnsel-capture: ") + GetParam().says))
        << parsed.reason();
    // The hint has to be the very end, on a line of its own, whatever the message says before it.
    EXPECT_TRUE(parsed.reason().ends_with("\n(try --help)")) << parsed.reason();
}

INSTANTIATE_TEST_SUITE_P(Forms, CaptureCommandLineRefuses, testing::ValuesIn(refused),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(CaptureCommandLine, HelpAndVersionWinOverEverythingAroundThem) {
    for (const std::string_view asked : {"--help", "--version"}) {
        // A valid option stands before the request and an unknown one after it. The refused table
        // shows that --bogus alone is an error, so success here means the request outranks it.
        const Arguments arguments = {"--until", "1", asked, "--bogus"};
        const auto parsed = host::parse_capture_command_line(arguments);
        ASSERT_TRUE(parsed.ok()) << asked;
        // Both flags are checked on each pass, so that asking for one must not set the other.
        EXPECT_EQ(parsed->help, asked == "--help");
        EXPECT_EQ(parsed->version, asked == "--version");
    }
}

}  // namespace
