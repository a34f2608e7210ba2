// One frame of the exit zoom: the whole screen written from the magnified last frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "intro/effects/zoom.h"
#include "intro/screen/screen.h"
#include "refresh_share.h"
#include "tools/test_machine.h"

namespace {

// At the first scale, the middle one and the last: the cost per pixel is the same, the source
// rows and columns touched are not.
void zoom_frame(benchmark::State& state) {
    testing_support::TestMachine pc;
    intro::compose_buffer = pc.make_buffer();
    std::uint8_t* source = pc.pixels(intro::compose_buffer);
    for (int i = 0; i < intro::screen_bytes; ++i) {
        source[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
    }
    const auto s = static_cast<std::uint16_t>(state.range(0));
    for (auto _ : state) {
        intro::zoom_frame(s, intro::compose_buffer);
        benchmark::DoNotOptimize(pc.pixels(intro::screen)[32'000]);
    }
    bench::report_refresh_share(state);
}
BENCHMARK(zoom_frame)->Arg(65'535)->Arg(32'767)->Arg(335);

}  // namespace
