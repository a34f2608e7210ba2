#include "host/virtual/capture.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "host/files/png_writer.h"
#include "host/files/wav_writer.h"
#include "system/output_file.h"

namespace host {

namespace {

std::string frame_path(const std::string& dir, std::uint64_t refresh) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(refresh));
    return (std::filesystem::path(dir) / name).string();
}

}  // namespace

Status prepare_output_dir(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        return Failure{"cannot make the output folder '" + path + "'" +
                       (error ? ": " + error.message() : "")};
    }
    if (const Status writable = check_writable_folder(path); !writable) {
        return Failure{"cannot write into the output folder " + writable.reason()};
    }
    return Status::success();
}

Result<CaptureResult> run_capture(const CaptureOptions& options, void (*program)()) {
    if (!options.output_dir.empty()) {
        if (const Status ready = prepare_output_dir(options.output_dir); !ready) {
            return Failure{ready.reason()};
        }
    }
    std::optional<WavWriter> sound;
    if (!options.wav_path.empty()) {
        auto opened = WavWriter::open(options.wav_path, pc::fm_sample_rate);
        if (!opened) {
            return Failure{opened.reason()};
        }
        sound.emplace(std::move(opened.value()));
    }
    CaptureResult result;
    std::optional<Failure> failure;
    HeadlessHost host(options.keys, options.stop_time);
    host.on_picture([&](const pc::Picture& picture) {
        if (!options.wants_frame(picture.refresh)) {
            return;
        }
        if (const Status written =
                write_png(frame_path(options.output_dir, picture.refresh), picture);
            !written) {
            failure = Failure{written.reason()};
            throw pc::HostStop{};
        }
        ++result.frames_written;
    });
    if (sound) {
        host.on_sound([&](std::span<const std::int16_t> samples) {
            if (const Status added = sound->add(samples); !added) {
                failure = Failure{added.reason()};
                throw pc::HostStop{};
            }
        });
    }
    pc::Machine machine(host, options.machine);
    try {
        result.status = machine.run(program);
    } catch (const pc::HostStop&) {
        result.reached_stop_time = host.reached_stop_time();
    }
    result.end_time = machine.time();
    if (failure) {
        return *failure;
    }
    if (sound) {
        if (const Status finished = sound->finish(); !finished) {
            return Failure{finished.reason()};
        }
    }
    return result;
}

}  // namespace host
