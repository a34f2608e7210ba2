// varnsel-digest: the intro on the virtual clock, as a fingerprint of every refresh's colours
// and of the sound, one line each. Takes the capture program's options (its folder and frame
// choice aside); built natively and as WebAssembly, so that the two can be compared.
#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <vector>

#include "host/realtime/run_trace.h"
#include "host/virtual/capture_options.h"
#include "host/virtual/headless_host.h"
#include "intro/control/program.h"
#include "pc/digest.h"
#include "pc/machine.h"
#include "system/number_text.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = host::parse_capture_command_line(arguments);
    if (!parsed || parsed->help) {
        std::fprintf(stderr, "%s\n",
                     parsed ? host::capture_usage().c_str() : parsed.reason().c_str());
        return 2;
    }
    const host::CaptureOptions& options = parsed->options;
    host::HeadlessHost host(options.keys, options.stop_time);
    std::vector<std::uint32_t> pixels;
    host.on_picture([&](const pc::Picture& picture) {
        std::puts(host::refresh_line(picture.refresh, pc::picture_digest(picture, pixels)).c_str());
    });
    pc::Digest sound;
    std::uint64_t samples = 0;
    host.on_sound([&](std::span<const std::int16_t> piece) {
        sound.add(piece);
        samples += piece.size();
    });
    pc::Machine machine(host, options.machine);
    int status = 0;
    try {
        status = machine.run(intro::program_main);
    } catch (const pc::HostStop&) {
    }
    std::printf("samples %" PRIu64 " %s\nstatus %d\n", samples,
                sys::hex_text(sound.value(), 16).c_str(), status);
    return 0;
}
