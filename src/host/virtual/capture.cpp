/*
 * Runs a program on an emulated machine and passes what it shows, plays and writes to the FM chip
 * on to PNG files, a WAV file and the caller's outputs. The callbacks run inside the machine's
 * run; one that fails stores its reason and throws to end the run, and the stored reason is
 * returned afterwards. Files are finished only after a run without such a failure, the WAV before
 * the outputs.
 */
#include "host/virtual/capture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "host/files/png_writer.h"
#include "host/files/wav_writer.h"
#include "host/virtual/output_names.h"
#include "system/output_file.h"
#include "system/utf8_path.h"

namespace host {

sys::Status prepare_output_dir(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(sys::utf8_path(path), error);
    // A path can lack a folder without an error being set; the message then carries no system
    // reason.
    if (error || !std::filesystem::is_directory(sys::utf8_path(path))) {
        return sys::Failure{"cannot make the output folder '" + path + "'" +
                            (error ? ": " + error.message() : "")};
    }
    if (const sys::Status writable = sys::check_writable_folder(path); !writable) {
        return sys::Failure{"cannot write into the output folder " + writable.reason()};
    }
    return sys::Status::success();
}

sys::Result<CaptureResult> run_capture(const CaptureOptions& options, void (*program)(),
                                       std::span<CaptureOutput* const> outputs) {
    if (!options.output_dir.empty()) {
        if (const sys::Status ready = prepare_output_dir(options.output_dir); !ready) {
            return sys::Failure{ready.reason()};
        }
    }
    std::optional<WavWriter> sound;
    if (!options.wav_path.empty()) {
        // Opened before the machine exists, so that a bad name costs no run.
        auto opened = WavWriter::open(options.wav_path, pc::fm_sample_rate);
        if (!opened) {
            return sys::Failure{opened.reason()};
        }
        sound.emplace(std::move(opened.value()));
    }
    CaptureResult result;
    std::optional<sys::Failure> failure;
    HeadlessHost host(options.keys, options.stop_time);
    // The throw unwinds out of the machine's run, so the reason has to be kept outside it, in
    // `failure`.
    const auto stop_on = [&](const sys::Status& status) {
        if (!status) {
            failure = sys::Failure{status.reason()};
            throw pc::HostStop{};
        }
    };
    host.on_picture([&](const pc::Picture& picture) {
        if (options.wants_frame(picture.refresh)) {
            stop_on(write_png(frame_path(options.output_dir, picture.refresh), picture));
            ++result.frames_written;
        }
        // The outputs get each picture, whatever wants_frame says; that choice is for the PNGs
        // alone.
        for (CaptureOutput* output : outputs) {
            stop_on(output->picture(picture));
        }
    });
    const bool outputs_want_sound = std::any_of(
        outputs.begin(), outputs.end(), [](const CaptureOutput* o) { return o->wants_sound(); });
    if (sound || outputs_want_sound) {
        host.on_sound([&](std::span<const std::int16_t> samples) {
            if (sound) {
                stop_on(sound->add(samples));
            }
            // Once the callback is set, an output gets sound even if its own wants_sound is false.
            for (CaptureOutput* output : outputs) {
                stop_on(output->sound(samples));
            }
        });
    }
    // Declared after everything the callbacks capture by reference, so it is destroyed before
    // them.
    pc::Machine machine(host, options.machine);
    if (machine.fm_chip() != nullptr && !outputs.empty()) {
        machine.fm_chip()->observe_writes([&](pc::PitTime time, int reg, int value) {
            for (CaptureOutput* output : outputs) {
                stop_on(output->fm_write(time, reg, value));
            }
        });
    }
    try {
        result.status = machine.run(program);
    } catch (const pc::HostStop&) {
        // A failed write lands here as well as an ordinary stop; `failure` tells them apart below.
        result.reached_stop_time = host.reached_stop_time();
    }
    result.end_time = machine.time();
    if (failure) {
        return *failure;
    }
    if (sound) {
        if (const sys::Status finished = sound->finish(); !finished) {
            return sys::Failure{finished.reason()};
        }
    }
    // The first output that fails to finish ends the loop, and those after it are not finished.
    for (CaptureOutput* output : outputs) {
        if (const sys::Status finished = output->finish(result.end_time); !finished) {
            return sys::Failure{finished.reason()};
        }
    }
    return result;
}

}  // namespace host
