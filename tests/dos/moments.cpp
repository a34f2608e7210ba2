#include "moments.h"

#include <cstdint>

#include "door/hardware.h"
#include "intro/control/on_tick.h"
#include "intro/control/program.h"
#include "intro/control/random.h"
#include "intro/control/run_intro.h"
#include "intro/effects/backdrop.h"
#include "intro/effects/spiral.h"
#include "intro/effects/zoom.h"
#include "intro/screen/screen.h"
#include "intro/text/page.h"
#include "intro/text/script.h"
#include "pc/timing.h"

namespace moments {

namespace {

namespace hw = intro::hw;

constexpr std::uint16_t seed = 1234;
constexpr auto tick_counts = static_cast<std::uint32_t>(pc::counts_per_tick);
constexpr auto refresh_counts = static_cast<std::uint32_t>(pc::counts_per_refresh);
// A page half typed with the spiral small, a whole page with the full spiral, a page being
// erased, the next page typed; then two zoom frames of the last: one where its runs of
// consecutive source pixels are about four long, one where they are one or two.
constexpr int zoom_moments = 2;
constexpr std::uint32_t moment_frames[moment_count - zoom_moments] = {300, 1050, 1250, 1600};
constexpr std::uint16_t zoom_scales[zoom_moments] = {50000, 30000};

struct Schedule {
    std::uint32_t frames;
    std::uint32_t ticks;
};
Schedule schedule = {};

void no_music() {}

std::uint16_t take_buffer() {
    const hw::FarPointer block = hw::allocate_memory(intro::buffer_request_bytes);
    return intro::buffer_segment(block.segment, block.offset);
}

// The frame loop's frame, without its Esc test and its wait for the retrace.
void draw_frame() {
    intro::copy_buffer(intro::backdrop_buffer, intro::compose_buffer);
    intro::draw_spiral();
    if (intro::script_state.erasing != 0) {
        intro::erase_step();
    }
    intro::draw_page();
    intro::draw_cursor();
    intro::copy_buffer(intro::compose_buffer, intro::screen);
}

}  // namespace

void prepare() {
    intro::load_program_data();
    schedule = {};
    intro::compose_buffer = take_buffer();
    intro::backdrop_buffer = take_buffer();
    intro::fill_page_with_blanks();
    intro::clear_buffer(intro::backdrop_buffer);
    intro::draw_backdrop();
    intro::set_mode_13h();
    intro::set_ramp_palette();
    intro::seed_random(seed);
    intro::freq_a = intro::scale_draw(intro::random_draw(), 512, 100);
    intro::freq_b = intro::scale_draw(intro::random_draw(), 512, 100);
    intro::previous_tick_handler = no_music;
}

void show(int n) {
    if (n >= moment_count - zoom_moments) {
        intro::zoom_frame(zoom_scales[n - (moment_count - zoom_moments)], intro::compose_buffer);
        return;
    }
    while (schedule.frames < moment_frames[n]) {
        ++schedule.frames;
        while ((schedule.ticks + 1) * tick_counts <= schedule.frames * refresh_counts) {
            hw::disable_interrupts();  // as the tick runs
            intro::on_tick();
            hw::enable_interrupts();
            ++schedule.ticks;
        }
        draw_frame();
    }
}

}  // namespace moments
