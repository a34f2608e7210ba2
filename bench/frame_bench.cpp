// One frame of the show at its largest load, drawn as the frame loop draws it: the spiral of
// 11 arms of 32 balls and a page of 200 glyphs. The retrace wait and the copy to the screen are
// the display's pace, not work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "intro/control/frame_loop.h"
#include "intro/control/on_tick.h"
#include "intro/effects/backdrop.h"
#include "intro/effects/spiral.h"
#include "intro/screen/screen.h"
#include "intro/text/script.h"
#include "refresh_share.h"
#include "tools/test_machine.h"

namespace {

// Every cell a printable character, the dense ones as often as the thin ones.
intro::TextPage full_page() {
    intro::TextPage page{};
    for (int i = 0; i < intro::page_cells; ++i) {
        page.cells[i] = static_cast<std::uint8_t>(0x21 + i % (0x7F - 0x21));
    }
    return page;
}

struct ShowAtLargestLoad {
    ShowAtLargestLoad() {
        intro::compose_buffer = pc.make_buffer();
        intro::backdrop_buffer = pc.make_buffer();
        intro::clear_buffer(intro::backdrop_buffer);
        intro::draw_backdrop();
        intro::freq_a = 389;
        intro::freq_b = 517;
        intro::arm_count = 11;
        intro::ball_count = 31;
        intro::text_page = page;
        intro::script_state = {
            .cursor_col = 20, .cursor_row = 2, .script_pos = 0, .pause_ticks = 0, .erasing = 0};
        intro::tick_phase = 8;  // the cursor's on half
    }

    testing_support::TestMachine pc;
    const intro::TextPage page = full_page();
};

// Typing: the page and the cursor.
void show_frame_typing(benchmark::State& state) {
    ShowAtLargestLoad show;
    for (auto _ : state) {
        intro::compose_frame();
        benchmark::DoNotOptimize(show.pc.pixels(intro::compose_buffer)[32'000]);
    }
    bench::report_refresh_share(state);
}
BENCHMARK(show_frame_typing);

// Erasing: one erase pass over the full page, then the page; the page is put back each frame
// so that every pass has all 200 cells to draw and move.
void show_frame_erasing(benchmark::State& state) {
    ShowAtLargestLoad show;
    for (auto _ : state) {
        intro::text_page = show.page;
        intro::script_state.erasing = 1;
        intro::compose_frame();
        benchmark::DoNotOptimize(show.pc.pixels(intro::compose_buffer)[32'000]);
    }
    bench::report_refresh_share(state);
}
BENCHMARK(show_frame_erasing);

}  // namespace
