// varnsel-capture: the intro on a virtual clock, written out as pictures, sound and video.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "host/video/video_output.h"
#include "host/virtual/capture.h"
#include "host/virtual/dro_writer.h"
#include "host/virtual/output_names.h"
#include "host/virtual/progress_line.h"
#include "intro/assets/assets.h"
#include "intro/control/program.h"
#include "system/output_file.h"
#include "system/program_arguments.h"
#include "system/standard_descriptors.h"
#include "system/standard_output.h"
#include "system/unfinished_files.h"

namespace {

// The outputs besides the PNGs and the WAV, each opened before the run.
struct Outputs {
    std::unique_ptr<host::VideoOutput> video;
    std::unique_ptr<host::DroWriter> opl;
    std::unique_ptr<host::ProgressLine> progress;
    // Borrowed pointers to the objects owned above, which live on the heap: moving an Outputs
    // leaves them valid, resetting an owner does not.
    std::vector<host::CaptureOutput*> all;
};

// The seconds of show from the video's first refresh to its last.
double video_seconds(const host::CaptureOptions& options) {
    // The run ends at whichever comes first, the last wanted frame or the refresh in which the
    // stop time falls.
    const std::uint64_t last = std::min<std::uint64_t>(
        options.last_frame, static_cast<std::uint64_t>(options.stop_time / pc::counts_per_refresh));
    // Both ends count, hence the + 1: frames 10 to 79 are 70 refreshes, about one second. The
    // comparison has to come first, since the subtraction is unsigned and would wrap round to a
    // huge number if the run stopped before the first wanted frame.
    return last < options.first_frame ? 0
                                      : static_cast<double>(last - options.first_frame + 1) *
                                            pc::counts_per_refresh / pc::pit_hz;
}

// Opens the outputs asked for and lists them in the order video, OPL, progress. On a failure the
// local Outputs is destroyed, and a video already opened goes with it. The progress callback keeps
// a reference to `options`, which must therefore outlive the result.
sys::Result<Outputs> open_outputs(const host::CaptureOptions& options) {
    Outputs outputs;
    if (!options.video_path.empty()) {
        const host::VideoSettings settings{.path = options.video_path,
                                           .width = options.video_width,
                                           .height = options.video_height,
                                           .fps = options.fps,
                                           .lossless = options.lossless,
                                           .first_refresh = options.first_frame,
                                           .last_refresh = options.last_frame};
        // Only a warning: the video is opened all the same, and a real failure is left to
        // open_video.
        if (const auto warning = host::video_space_warning(settings, video_seconds(options))) {
            std::fprintf(stderr, "varnsel-capture: %s\n", warning->c_str());
        }
        auto video = host::open_video(settings);
        if (!video) {
            return sys::Failure{video.reason()};
        }
        outputs.video = std::move(video.value());
        outputs.all.push_back(outputs.video.get());
    }
    if (!options.opl_path.empty()) {
        auto opl = host::DroWriter::open(options.opl_path);
        if (!opl) {
            return sys::Failure{opl.reason()};
        }
        outputs.opl = std::move(opl.value());
        outputs.all.push_back(outputs.opl.get());
    }
    if (!options.quiet) {
        // The callback copies this pointer instead of referring to `outputs`, a local that is gone
        // once the function returns; the video object itself stays where it is.
        const host::VideoOutput* video = outputs.video.get();
        outputs.progress = std::make_unique<host::ProgressLine>(
            stderr, options.stop_time, [&options, video](std::uint64_t refresh) {
                std::string text;
                if (!options.output_dir.empty()) {
                    // Every wanted refresh up to the one on show has been written.
                    const std::uint64_t last = std::min(refresh, options.last_frame);
                    // With first frame 10, every 5th and refresh 22, this is (22 - 10) / 5 + 1 =
                    // 3, for refreshes 10, 15 and 20. Before the first wanted frame the unsigned
                    // subtraction would wrap, so that case gives 0.
                    const std::uint64_t pngs =
                        refresh < options.first_frame
                            ? 0
                            : (last - options.first_frame) / options.every + 1;
                    text = std::to_string(pngs) + " PNG files";
                }
                if (video != nullptr) {
                    // The comma comes only after a PNG count, as in "3 PNG files, 40 video
                    // frames".
                    text += (text.empty() ? "" : ", ") + std::to_string(video->frames_written()) +
                            " video frames";
                }
                return text.empty() ? std::string("nothing written") : text;
            });
        outputs.all.push_back(outputs.progress.get());
    }
    return outputs;
}

// The exit status is 2 for a command line that can't be carried out and 1 when an output or the
// run fails.
int capture(const std::vector<std::string_view>& arguments,
            const sys::ReopenedDescriptors& reopened) {
    const auto parsed = host::parse_capture_command_line(arguments);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.reason().c_str());
        return 2;
    }
    if (parsed->help) {
        return sys::print_answer("varnsel-capture", host::capture_usage());
    }
    if (parsed->version) {
        return sys::print_answer("varnsel-capture", "varnsel-capture " VARNSEL_VERSION "\n");
    }
    const host::CaptureOptions& options = parsed->options;
    if (options.wav_path == "-" && reopened.output) {
        std::fputs(
            "varnsel-capture: --wav -: standard output is closed, so the sound would be "
            "lost\n",
            stderr);
        return 2;
    }
    // Checked before any output is opened, so a refused command line leaves no output begun.
    if (const sys::Status distinct = host::check_distinct_outputs(options); !distinct) {
        std::fprintf(stderr, "varnsel-capture: %s\n", distinct.reason().c_str());
        return 2;
    }
    auto outputs = open_outputs(options);
    if (!outputs) {
        std::fprintf(stderr, "varnsel-capture: %s\n", outputs.reason().c_str());
        return 1;
    }
    if (!options.music_path.empty()) {
        if (const sys::Status written = sys::write_file(options.music_path, intro::MusicModule);
            !written) {
            std::fprintf(stderr, "varnsel-capture: %s\n", written.reason().c_str());
            return 1;
        }
    }
    const auto result = host::run_capture(options, intro::program_main, outputs->all);
    // Ends the progress line before the messages below go to stderr, which it shares. Its pointer
    // in outputs->all dangles from here on, so that list must not be used again. With the quiet
    // option there is nothing to reset, which is harmless.
    outputs->progress.reset();
    if (!result) {
        std::fprintf(stderr, "varnsel-capture: %s\n", result.reason().c_str());
        return 1;
    }
    const std::string video = outputs->video
                                  ? ", " + std::to_string(outputs->video->frames_written()) +
                                        " into " + options.video_path
                                  : "";
    std::fprintf(stderr, "varnsel-capture: %llu frames written%s; %s at %.3f s\n",
                 static_cast<unsigned long long>(result->frames_written), video.c_str(),
                 result->reached_stop_time ? "stopped" : "the intro ended",
                 pc::counts_to_seconds(result->end_time));
    // A run cut off at the stop time counts as a success; if the intro ended by itself, its own
    // status is passed on.
    return result->reached_stop_time ? 0 : result->status;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before any file is opened: a file opened while a standard descriptor is closed
    // could be given its number, and messages would then land in that file.
    const sys::ReopenedDescriptors reopened = sys::open_standard_descriptors();
    sys::remove_unfinished_files_on_stop();
    try {
        const std::vector<std::string> words = sys::program_arguments(argc, argv);
        // The string views point into `words`, which therefore has to live until capture returns.
        return capture({words.begin(), words.end()}, reopened);
    } catch (const std::bad_alloc&) {
        std::fputs("varnsel-capture: out of memory\n", stderr);
        return 1;
    }
}
