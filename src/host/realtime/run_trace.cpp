#include "host/realtime/run_trace.h"

#include <cinttypes>
#include <cstdlib>
#include <string>

#include "pc/digest.h"

namespace host {

RunTrace::RunTrace() {
    const char* path = std::getenv("VARNSEL_TRACE");
    if (path != nullptr && *path != '\0') {
        lines_.reset(std::fopen(path, "w"));
        sound_.reset(std::fopen((std::string(path) + ".raw").c_str(), "wb"));
    }
}

void RunTrace::power_on(std::uint32_t time_of_day) {
    if (lines_) {
        std::fprintf(lines_.get(), "time-of-day %" PRIu32 "\n", time_of_day);
    }
}

void RunTrace::picture(const pc::Picture& picture) {
    if (lines_) {
        std::fprintf(lines_.get(), "refresh %" PRIu64 " %016" PRIx64 "\n", picture.refresh,
                     pc::picture_digest(picture, pixels_));
    }
}

void RunTrace::keys(pc::PitTime time, std::span<const std::uint8_t> scancodes) {
    if (!lines_) {
        return;
    }
    // Nine decimals: the capture rounds them back to this very count.
    const std::int64_t ns = pc::counts_to_nanoseconds(time);
    for (const std::uint8_t scancode : scancodes) {
        std::fprintf(lines_.get(), "key %" PRId64 ".%09" PRId64 ":%02X\n", ns / 1'000'000'000,
                     ns % 1'000'000'000, scancode);
    }
    std::fflush(lines_.get());
}

void RunTrace::sound(std::span<const std::int16_t> samples) {
    if (sound_) {
        std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), sound_.get());
    }
}

}  // namespace host
