#include "host/realtime/run_trace.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "host/realtime/moment_text.h"
#include "pc/digest.h"

namespace host {

RunTrace::RunTrace(LineSink lines, SoundSink sound)
    : lines_(std::move(lines)), sound_(std::move(sound)) {}

RunTrace RunTrace::to_file_from_environment() {
    const char* path = std::getenv("VARNSEL_TRACE");
    if (path == nullptr || *path == '\0') {
        return {};
    }
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::shared_ptr<std::FILE> lines(std::fopen(path, "w"), Close{});
    std::shared_ptr<std::FILE> sound(std::fopen((std::string(path) + ".raw").c_str(), "wb"),
                                     Close{});
    if (!lines || !sound) {
        return {};
    }
    return RunTrace(
        [lines](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), lines.get());
            std::fputc('\n', lines.get());
            std::fflush(lines.get());  // a run ended by a signal keeps what it traced
        },
        [sound](std::span<const std::int16_t> samples) {
            std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), sound.get());
        });
}

void RunTrace::power_on(std::uint32_t time_of_day) {
    if (lines_) {
        lines_("time-of-day " + std::to_string(time_of_day));
    }
}

void RunTrace::picture(const pc::Picture& picture) {
    if (lines_) {
        char line[64];
        std::snprintf(line, sizeof line, "refresh %" PRIu64 " %016" PRIx64, picture.refresh,
                      pc::picture_digest(picture, pixels_));
        lines_(line);
    }
}

void RunTrace::keys(pc::PitTime time, std::span<const std::uint8_t> scancodes) {
    if (!lines_) {
        return;
    }
    for (const std::uint8_t scancode : scancodes) {
        lines_(std::string("key ") + key_text(time, scancode).text);
    }
}

void RunTrace::sound(std::span<const std::int16_t> samples) {
    if (sound_) {
        sound_(samples);
    }
}

}  // namespace host
