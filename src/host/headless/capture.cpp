/*
 * Runs one program on an emulated machine and turns its pictures and sound into files. The output
 * folder is tried out before the machine starts; then a picture whose refresh was asked for is
 * written as soon as the host hands it over, while sound gathers in memory until the run ends.
 * Failures travel as text in the result's error, and a failed picture ends the run.
 */
#include "host/headless/capture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/headless/png_writer.h"
#include "host/headless/wav_writer.h"

namespace host {

namespace {

std::string frame_path(const std::string& dir, std::uint64_t refresh) {
    char name[32];
    // Padded to six digits so that names sort by refresh: 42 gives frame-000042.png. Even a
    // 20-digit number fits the 32 bytes.
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(refresh));
    return (std::filesystem::path(dir) / name).string();
}

}  // namespace

std::string prepare_output_dir(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        return "cannot make the output folder '" + path + "'" +
               (error ? ": " + error.message() : "");
    }
    const auto probe = std::filesystem::path(path) / ".varnsel-capture-probe";
    {
        std::ofstream out(probe);
        if (!out) {
            return "cannot write into the output folder '" + path + "'";
        }
    }
    std::filesystem::remove(probe, error);
    return {};
}

CaptureResult run_capture(const CaptureOptions& options, void (*program)()) {
    CaptureResult result;
    if (!options.output_dir.empty()) {
        result.error = prepare_output_dir(options.output_dir);
        if (!result.error.empty()) {
            return result;
        }
    }
    HeadlessHost host(options.keys, options.stop_time);
    host.on_picture([&](const pc::Picture& picture) {
        if (!options.wants_frame(picture.refresh)) {
            return;
        }
        result.error = write_png(frame_path(options.output_dir, picture.refresh), picture);
        if (!result.error.empty()) {
            // Unwinds through machine.run() to the catch below. The error is already in the
            // result, which tells this stop from one at the stop time.
            throw pc::HostStop{};
        }
        ++result.frames_written;
    });
    WavRecorder sound;
    if (!options.wav_path.empty()) {
        host.on_sound([&](std::span<const std::int16_t> samples) { sound.add(samples); });
    }
    pc::Machine machine(host, options.machine);
    try {
        result.status = machine.run(program);
    } catch (const pc::HostStop&) {
        result.reached_stop_time = host.reached_stop_time();
    }
    result.end_time = machine.time();
    // After a failed picture no sound is written, so the first error is the one reported.
    if (!options.wav_path.empty() && result.error.empty()) {
        result.error = sound.write(options.wav_path, pc::fm_sample_rate);
    }
    return result;
}

}  // namespace host
