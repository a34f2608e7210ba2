// REFRESH.EXE: the show's frames and the zoom as the intro makes them, music and tick handler
// installed, timed by the PIT at the end of each retrace wait; prints the refreshes it missed.
#include "door/hardware.h"
#include "dos/real_mode.h"
#include "intro/control/frame_loop.h"
#include "intro/control/keyboard_irq.h"
#include "intro/control/on_tick.h"
#include "intro/effects/zoom.h"
#include "intro/music/music.h"
#include "intro/screen/screen.h"
#include "moments.h"
#include "pc/timing.h"

namespace {

namespace hw = intro::hw;

// Two passes of the ball count's 14-second cycle, then the whole zoom.
constexpr std::uint32_t show_frames = 2000;
constexpr std::uint16_t zoom_first_scale = 0xFFFF;
constexpr std::uint16_t zoom_last_scale_above = 300;
constexpr std::uint16_t zoom_scale_step = 200;
constexpr auto refresh_counts = static_cast<std::uint32_t>(pc::counts_per_refresh);

constexpr std::uint16_t port_pit_channel_0 = 0x40;
constexpr std::uint16_t port_pit_command = 0x43;
constexpr std::uint8_t pit_read_back_channel_0 = 0xC2;  // its count and its status
constexpr std::uint8_t pit_output_high = 0x80;
constexpr std::uint16_t port_pic_command = 0x20;
constexpr std::uint8_t pic_read_requests = 0x0A;
constexpr std::uint16_t bios_data_segment = 0x40;
constexpr std::uint16_t bios_tick_count = 0x6C;

// PIT counts since midnight (modulo 2^32): the BIOS's tick count and channel 0's count-down.
// The BIOS runs channel 0 as a square wave, which counts down by two through each half of a
// tick: the read-back command gives the output's level with the count, which says the half.
// A count of 0 is read again: a real PIT shows it as a half begins, DOSBox as one ends, so it
// would put the reading half a tick out one way or the other.
std::uint32_t pit_time() {
    for (;;) {
        hw::disable_interrupts();
        hw::out_port(port_pit_command, pit_read_back_channel_0);
        const std::uint8_t status = hw::in_port(port_pit_channel_0);
        const std::uint8_t low = hw::in_port(port_pit_channel_0);
        const std::uint8_t high = hw::in_port(port_pit_channel_0);
        std::uint32_t ticks = hw::read_byte(bios_data_segment, bios_tick_count) |
                              hw::read_byte(bios_data_segment, bios_tick_count + 1) << 8;
        hw::out_port(port_pic_command, pic_read_requests);
        const bool tick_pending = (hw::in_port(port_pic_command) & 1) != 0;
        hw::enable_interrupts();
        const std::uint16_t count = static_cast<std::uint16_t>(low | high << 8);
        if (count == 0) {
            continue;
        }
        const std::uint32_t half = static_cast<std::uint16_t>(0 - count) / 2;
        const std::uint32_t elapsed = (status & pit_output_high) != 0 ? half : 0x8000 + half;
        // The counter has gone round but its tick has not been counted yet.
        if (tick_pending && elapsed < 0x8000) {
            ++ticks;
        }
        return ticks << 16 | elapsed;
    }
}

struct RefreshCount {
    std::uint32_t frames;
    std::uint32_t missed;
    // Readings that stepped back or stood still: a fault of the clock, not of the program.
    std::uint32_t clock_faults;
    std::uint32_t last;
};

// A frame that ends more than one refresh after the one before missed a refresh. Readings of the
// clock that stepped back are counted apart (and printed): they say nothing of the frames.
void frame_shown(RefreshCount& count) {
    const std::uint32_t now = pit_time();
    if (count.frames != 0) {
        const std::uint32_t delta = now - count.last;
        if (delta == 0 || delta >= 0x80000000u) {
            ++count.clock_faults;
        } else {
            const std::uint32_t refreshes = (delta + refresh_counts / 2) / refresh_counts;
            count.missed += refreshes > 1 ? refreshes - 1 : 0;
        }
    }
    count.last = now;
    ++count.frames;
}

// Appends " value" in decimal.
void append_number(char* line, int& at, std::uint32_t value) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    line[at++] = ' ';
    while (n != 0) {
        line[at++] = digits[--n];
    }
}

void write_counts(const char* what, const RefreshCount& count) {
    char line[96];
    int at = 0;
    for (const char* p = what; *p != 0; ++p) {
        line[at++] = *p;
    }
    append_number(line, at, count.frames);
    append_number(line, at, count.missed);
    append_number(line, at, count.clock_faults);
    line[at] = 0;
    hw::write_line(line);
}

}  // namespace

extern "C" void dos_main() {
    moments::prepare();
    intro::music_start();
    intro::previous_tick_handler = hw::dos_get_vector(hw::vector_user_tick);
    hw::dos_set_vector(hw::vector_user_tick, intro::on_tick);
    intro::mask_keyboard_irq();

    RefreshCount show = {};
    while (show.frames < show_frames) {
        intro::compose_frame();
        intro::wait_retrace();
        frame_shown(show);
        intro::copy_buffer(intro::compose_buffer, intro::screen);
    }
    RefreshCount zoom = {};
    for (std::uint16_t s = zoom_first_scale; s > zoom_last_scale_above;
         s = static_cast<std::uint16_t>(s - zoom_scale_step)) {
        intro::wait_retrace();
        frame_shown(zoom);
        intro::zoom_frame(s, intro::compose_buffer);
    }

    hw::dos_set_vector(hw::vector_user_tick, intro::previous_tick_handler);
    intro::music_stop();
    intro::unmask_keyboard_irq();
    hw::bios_set_video_mode(hw::mode_text_80x25);
    write_counts("show frames, missed refreshes, clock faults:", show);
    write_counts("zoom frames, missed refreshes, clock faults:", zoom);
    hw::exit_process(0);
}
