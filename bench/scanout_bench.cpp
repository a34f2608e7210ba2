// One scan-out of a refresh into the host's picture (the VGA's colours at its own resolution),
// and the same followed by the scaling to the default 960 x 720 window: for a frame of the show
// (mode 13h) and of the end screen (text mode).
#include <benchmark/benchmark.h>

#include <vector>

#include "host/realtime/scaler.h"
#include "host/realtime/scaling.h"
#include "pc/scanout.h"
#include "refresh_share.h"

namespace {

constexpr int window_width = 960;
constexpr int window_height = 720;

// The buffer is allocated once, outside the timed loop, so only the rendering is measured. Reading
// a pixel from the middle keeps the compiler from dropping the work.
void scan_out(benchmark::State& state, const pc::Picture& picture) {
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(pc::picture_width(picture)) *
                                       pc::picture_height(picture));
    for (auto _ : state) {
        pc::render_xrgb(picture, colours);
        benchmark::DoNotOptimize(colours[colours.size() / 2]);
    }
    bench::report_refresh_share(state);
}

void scan_out_and_scale(benchmark::State& state, const pc::Picture& picture) {
    const int width = pc::picture_width(picture);
    const int height = pc::picture_height(picture);
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(width) * height);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(window_width) * window_height);
    const host::Layout layout = host::layout_picture(window_width, window_height);
    host::Scaler scaler;
    // The scaler is set up once for this picture size and layout, so its preparation stays out of
    // the time per frame.
    scaler.configure(width, height, layout);
    for (auto _ : state) {
        pc::render_xrgb(picture, colours);
        // The window is stored row by row, so the picture's top left corner lies y whole rows and
        // x pixels in: y = 2 and x = 10 would give 2 * 960 + 10 = 1930. The last argument is the
        // row length of the window, not of the picture.
        scaler.scale(colours.data(), window.data() + layout.y * window_width + layout.x,
                     window_width);
        benchmark::DoNotOptimize(window[window.size() / 2]);
    }
    bench::report_refresh_share(state);
}

// The intro is run up to refresh 1050, about 15 s in, on the first call only; the static keeps the
// picture for both benchmarks that use it.
const pc::Picture& show_picture() {
    static const pc::Picture picture = bench::picture_of_show(1050);
    return picture;
}
// Esc goes down at 20 s, about refresh 1402, and refresh 2100 is near 30 s, which leaves some 10 s
// for the exit to reach the end screen.
const pc::Picture& end_screen_picture() {
    static const pc::Picture picture = bench::picture_of_show(2100, 20.0);
    return picture;
}

// The picture is made while the argument is evaluated, before the timed loop starts, so the long
// run of the intro is not counted.
void scan_out_show(benchmark::State& state) {
    scan_out(state, show_picture());
}
BENCHMARK(scan_out_show);

void scan_out_end_screen(benchmark::State& state) {
    scan_out(state, end_screen_picture());
}
BENCHMARK(scan_out_end_screen);

void scan_out_and_scale_show(benchmark::State& state) {
    scan_out_and_scale(state, show_picture());
}
BENCHMARK(scan_out_and_scale_show);

void scan_out_and_scale_end_screen(benchmark::State& state) {
    scan_out_and_scale(state, end_screen_picture());
}
BENCHMARK(scan_out_and_scale_end_screen);

}  // namespace
