/*
 * Appends a line of text for each picture and each scancode to a file opened once, at
 * construction; without that file both calls do nothing.
 */
#include "host/run_trace.h"

#include <cinttypes>
#include <cstdlib>

#include "host/headless/digest.h"

namespace host {

RunTrace::RunTrace() {
    // An empty value counts as unset, and a failed open leaves the pointer null, which turns
    // tracing off.
    const char* path = std::getenv("VARNSEL_TRACE");
    if (path != nullptr && *path != '\0') {
        file_.reset(std::fopen(path, "w"));
    }
}

void RunTrace::picture(const pc::Picture& picture) {
    if (file_) {
        std::fprintf(file_.get(), "refresh %" PRIu64 " %016" PRIx64 "\n", picture.refresh,
                     picture_digest(picture, pixels_));
    }
}

void RunTrace::keys(pc::PitTime time, std::span<const std::uint8_t> scancodes) {
    if (file_) {
        for (const std::uint8_t scancode : scancodes) {
            // Line-buffered in effect: a run ended by a signal keeps its keys.
            std::fprintf(file_.get(), "key %" PRId64 " %u\n", time, scancode);
            std::fflush(file_.get());
        }
    }
}

}  // namespace host
