/*
 * Writes a run's events as text lines and its sound as raw samples, through two function sinks;
 * while a sink is empty, the calls that feed it do nothing. to_files binds both sinks to one
 * shared TraceFiles, which owns the two descriptors and the flag that ends both outputs at the
 * first failed write. A failure to open is returned to the caller, while a later write failure
 * goes to the report callback.
 */
#include "host/realtime/run_trace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "host/realtime/moment_text.h"
#include "pc/digest.h"
#include "system/file_calls.h"
#include "system/number_text.h"

namespace host {

std::string refresh_line(std::uint64_t refresh, std::uint64_t digest) {
    return "refresh " + std::to_string(refresh) + " " + sys::hex_text(digest, 16);
}

namespace {

// A pipe is opened without waiting for a reader: without one it fails at once.
sys::Result<int> open_trace_file(const std::string& path) {
    const int descriptor = sys::file_calls::open_from_start(path);
    if (descriptor < 0) {
        // errno is kept before the message is built, since the strings' allocations may change it.
        const int error = errno;
        return sys::Failure{path + ": " +
                            (error == ENXIO ? "a pipe with no reader" : std::strerror(error))};
    }
    return descriptor;
}

// The trace's two files, written as the run goes, each write whole so that a run ended by a
// signal keeps what it traced. Half a trace matches nothing: the first failed write ends both.
class TraceFiles {
  public:
    TraceFiles(std::string path, int lines, int sound, RunTrace::Report report)
        : path_(std::move(path)), lines_(lines), sound_(sound), report_(std::move(report)) {}
    ~TraceFiles() {
        sys::file_calls::close(lines_);
        sys::file_calls::close(sound_);
    }
    TraceFiles(const TraceFiles&) = delete;
    TraceFiles& operator=(const TraceFiles&) = delete;

    void line(std::string_view text) {
        // The newline is joined to the text first, so that a line goes out in one write where the
        // system takes it whole.
        const std::string whole = std::string(text) + '\n';
        write(lines_, path_, whole.data(), whole.size());
    }
    void sound(std::span<const std::int16_t> samples) {
        write(sound_, path_ + ".raw", samples.data(), samples.size_bytes());
    }

  private:
    void write(int descriptor, const std::string& path, const void* data, std::size_t size) {
        const auto* bytes = static_cast<const char*>(data);
        // A short write goes on from where it stopped: 10 of 30 bytes written leave 20. lost_
        // serves both descriptors, so a failure on one also silences the other and the report
        // comes once.
        while (!lost_ && size > 0) {
            const long written = sys::file_calls::write_some(descriptor, bytes, size);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                lost_ = true;
                // A write of zero bytes sets no errno, so EIO is named for it.
                report_("the trace is lost from here on: " + path + ": " +
                        std::strerror(written < 0 ? errno : EIO));
                return;
            }
            bytes += written;
            size -= static_cast<std::size_t>(written);
        }
    }

    std::string path_;
    int lines_, sound_;
    RunTrace::Report report_;
    bool lost_ = false;
};

}  // namespace

RunTrace::RunTrace(LineSink lines, SoundSink sound)
    : lines_(std::move(lines)), sound_(std::move(sound)) {}

sys::Result<RunTrace> RunTrace::to_files(const std::string& path, const Report& report) {
    const auto lines = open_trace_file(path);
    if (!lines) {
        return sys::Failure{lines.reason()};
    }
    const auto sound = open_trace_file(path + ".raw");
    if (!sound) {
        // No TraceFiles owns the first descriptor yet, so it is closed here.
        sys::file_calls::close(lines.value());
        return sys::Failure{sound.reason()};
    }
    // std::function needs a copyable target and TraceFiles cannot be copied. The shared pointer
    // lets both sinks, and copies of the trace, use one pair of files, closed when the last of
    // them goes.
    const auto files = std::make_shared<TraceFiles>(path, lines.value(), sound.value(), report);
    return RunTrace([files](std::string_view line) { files->line(line); },
                    [files](std::span<const std::int16_t> samples) { files->sound(samples); });
}

RunTrace RunTrace::to_file_from_environment(const Report& report) {
    const char* path = std::getenv("VARNSEL_TRACE");
    if (path == nullptr || *path == '\0') {
        return {};
    }
    auto trace = to_files(path, report);
    if (!trace) {
        report("no trace: " + trace.reason());
        return {};
    }
    return std::move(trace.value());
}

void RunTrace::power_on(std::uint32_t time_of_day) {
    if (lines_) {
        lines_("time-of-day " + std::to_string(time_of_day));
    }
}

void RunTrace::picture(const pc::Picture& picture) {
    if (lines_) {
        lines_(refresh_line(picture.refresh, pc::picture_digest(picture, pixels_)));
    }
}

void RunTrace::keys(pc::PitTime time, std::span<const std::uint8_t> scancodes) {
    // Checked before the loop, so that no text is made while the trace is off.
    if (!lines_) {
        return;
    }
    for (const std::uint8_t scancode : scancodes) {
        lines_("key " + key_text(time, scancode));
    }
}

void RunTrace::sound(std::span<const std::int16_t> samples) {
    if (sound_) {
        sound_(samples);
    }
}

}  // namespace host
