#include "intro/control/run_intro.h"

#include "door/hardware.h"
#include "intro/control/frame_loop.h"
#include "intro/control/keyboard_irq.h"
#include "intro/control/on_tick.h"
#include "intro/control/random.h"
#include "intro/effects/backdrop.h"
#include "intro/effects/end_screen.h"
#include "intro/effects/spiral.h"
#include "intro/effects/zoom.h"
#include "intro/music/music.h"
#include "intro/screen/screen.h"
#include "intro/text/script.h"

namespace intro {

namespace {

constexpr char memory_message[] = "You need more free dos-memory!\n";
constexpr char vga_message[] = "You don't have a VGA-Card.. buy one!\n";

// The message goes out through the line output, which adds a second line break. The program
// ends with what that output returns as its status: the last character written, 0Ah, or EOF
// (255) when the line could not be written.
[[noreturn]] void fail_start_up(const char* message) {
    hw::exit_process(hw::write_line(message) ? 10 : 255);
}

}  // namespace

std::uint16_t buffer_segment(std::uint16_t block_segment, std::uint16_t block_offset) {
    return static_cast<std::uint16_t>(block_segment + (block_offset >> 4) + 1);
}

void run_intro() {
    // Both requests are made, even when the first fails; a granted block is never given back.
    const hw::FarPointer compose_block = hw::allocate_memory(buffer_request_bytes);
    const hw::FarPointer backdrop_block = hw::allocate_memory(buffer_request_bytes);
    if (hw::is_null(compose_block) || hw::is_null(backdrop_block)) {
        fail_start_up(memory_message);
    }
    compose_buffer = buffer_segment(compose_block.segment, compose_block.offset);
    backdrop_buffer = buffer_segment(backdrop_block.segment, backdrop_block.offset);
    if (!vga_present()) {
        fail_start_up(vga_message);
    }

    fill_page_with_blanks();
    clear_buffer(backdrop_buffer);
    draw_backdrop();
    set_mode_13h();
    set_ramp_palette();
    seed_random(static_cast<std::uint16_t>(hw::time_of_day_seconds()));
    freq_a = scale_draw(random_draw(), 512, 100);
    freq_b = scale_draw(random_draw(), 512, 100);
    music_start();
    // The old handler is kept before on_tick goes in, so the first tick already finds it.
    previous_tick_handler = hw::dos_get_vector(hw::vector_user_tick);
    hw::dos_set_vector(hw::vector_user_tick, on_tick);
    mask_keyboard_irq();

    frame_loop();

    zoom_exit();  // on_tick stays installed: the frozen text keeps pulsing
    hw::dos_set_vector(hw::vector_user_tick, previous_tick_handler);
    music_stop();
    hw::bios_set_video_mode(hw::mode_text_80x25);
    show_end_screen();
    unmask_keyboard_irq();
}

}  // namespace intro
