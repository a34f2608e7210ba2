/*
 * Keeps one clock for an emulated PC, runs the video and timer events that fall due on it, and
 * answers a program's port, interrupt, DOS and music calls. Port and interrupt calls begin with
 * enter(), which takes in input but moves no time; the clock moves in advance(), reached from a
 * wait, a repeated poll or a host's advance_to(). A tick met there runs the handler on its vector
 * at once, or is held while interrupts are off or a handler runs, until enable_interrupts() or
 * call_as_interrupt() takes it. Sound is brought up to the clock before each wait and at exit.
 */
#include "pc/machine.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

namespace pc {

namespace {

constexpr PitTime no_deadline = std::numeric_limits<PitTime>::max();

// Runs the handler of an interrupt with the flag cleared and restores it afterwards, also when
// the handler ends the run by an exception.
class InterruptScope {
  public:
    InterruptScope(bool& interrupt_flag, bool& in_interrupt)
        : flag_(interrupt_flag),
          in_interrupt_(in_interrupt),
          saved_flag_(interrupt_flag),
          saved_in_interrupt_(in_interrupt) {
        flag_ = false;
        in_interrupt_ = true;
    }
    ~InterruptScope() {
        flag_ = saved_flag_;
        in_interrupt_ = saved_in_interrupt_;
    }
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

  private:
    bool& flag_;
    bool& in_interrupt_;
    bool saved_flag_;
    bool saved_in_interrupt_;
};

std::int64_t next_video_event_line(std::int64_t line) {
    switch (line % lines_per_refresh) {
        case 0:
            return line + retrace_first_line;
        case retrace_first_line:
            return line + (retrace_end_line - retrace_first_line);
        default:
            return line + (lines_per_refresh - retrace_end_line);
    }
}

FmChip::SampleSink sound_sink(Host& host) {
    if (!host.takes_sound()) {
        return {};
    }
    // The sink holds the host by reference, so the host must outlive it.
    return [&host](std::span<const std::int16_t> samples) { host.play(samples); };
}

}  // namespace

void Machine::bios_user_tick() {}

// Members are built in the order the header declares them, so fm_chip_ exists before player_kit_
// takes its address, which is null without a chip.
Machine::Machine(Host& host, const MachineConfig& config)
    : host_(host),
      config_(config),
      dos_memory_(config.free_memory),
      vga_(memory_),
      keyboard_(config.keyboard_data),
      pic_(config.pic_mask),
      fm_chip_(config.fm_chip_present
                   ? std::optional<FmChip>(std::in_place, sound_sink(host), config.line_gain)
                   : std::nullopt),
      player_kit_(*this, fm_chip()),
      time_of_day_at_power_on_(
          config.time_of_day.value_or(static_cast<std::uint32_t>(std::time(nullptr)))) {
    // Each vector starts out callable, so a tick delivered before the program installs a handler
    // simply returns.
    vectors_.fill(&Machine::bios_user_tick);
}

Machine::~Machine() = default;

int Machine::run(void (*program)()) {
    try {
        program();
        return 0;
    } catch (const ProcessExit& exit) {
        return exit.status;
    }
}

// --- Time ---------------------------------------------------------------------------------------

void Machine::enter() {
    if (in_interrupt_) {
        return;  // a handler's work takes no time of its own
    }
    ++main_flow_calls_;
    host_.pump_input(keyboard_);
}

// Runs events one at a time, the earliest first, including one due exactly at `target`; video wins
// a tie. Each counter moves on before its event runs, because a handler that waits comes back into
// this loop and would otherwise meet the same event again.
void Machine::advance(PitTime target) {
    for (;;) {
        const PitTime video = line_time(next_video_line_);
        const PitTime tick = tick_time(next_tick_);
        const PitTime next = std::min(video, tick);
        if (next > target) {
            break;
        }
        time_ = std::max(time_, next);
        if (video <= tick) {
            const std::int64_t line = next_video_line_;
            next_video_line_ = next_video_event_line(line);
            video_event(line);
        } else {
            ++next_tick_;
            timer_tick();
        }
    }
    // A handler's own wait may have carried the clock beyond `target`, and it must not go back.
    time_ = std::max(time_, target);
}

void Machine::make_sound() {
    if (fm_chip_) {
        fm_chip_->run_to(time_);
    }
}

void Machine::video_event(std::int64_t line) {
    switch (line % lines_per_refresh) {
        case 0:
            vga_.take_picture(static_cast<std::uint64_t>(line / lines_per_refresh), picture_);
            ++display_starts_;
            host_.present(picture_);
            break;
        case retrace_first_line:
            vga_.latch_start_address();
            break;
        default:
            break;  // the retrace ends: only the status bit changes
    }
}

void Machine::timer_tick() {
    if (interrupt_flag_ && !in_interrupt_) {
        deliver_tick();
    } else {
        pic_.hold_request();
    }
}

void Machine::deliver_tick() {
    // Acknowledging first leaves room to hold one tick that falls due while the handler runs.
    pic_.acknowledge();
    {
        InterruptScope scope(interrupt_flag_, in_interrupt_);
        vectors_[intro::hw::vector_user_tick]();
    }
    ++ticks_delivered_;
}

void Machine::take_pending_tick() {
    if (pic_.pending() && interrupt_flag_ && !in_interrupt_) {
        deliver_tick();
    }
}

// With interrupts off a tick would only be held and change nothing the waiting program reads, so
// the wait aims past it at the next video event; advance() still runs the tick on the way.
PitTime Machine::next_event_time() const {
    const PitTime video = line_time(next_video_line_);
    return interrupt_flag_ ? std::min(video, tick_time(next_tick_)) : video;
}

void Machine::wait_for_next_event(PitTime limit) {
    const PitTime next = std::min(next_event_time(), limit);
    make_sound();
    // An empty answer means the deadline was reached; otherwise the clock stops early, at the time
    // the input came.
    advance(host_.wait_until(time_, next, keyboard_).value_or(next));
}

// --- Video BIOS ---------------------------------------------------------------------------------

void Machine::set_video_mode(std::uint8_t mode) {
    enter();
    vga_.set_mode(mode);
}

std::uint16_t Machine::read_display_combination() {
    enter();
    // A VGA BIOS answers AL = 1Ah; an older one leaves AX as it was called (AH 1Ah, AL 00h).
    constexpr std::uint16_t as_called = 0x1A00;
    return config_.vga_present ? intro::hw::display_combination_supported : as_called;
}

void Machine::set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line) {
    enter();
    vga_.set_cursor_shape(start_line, end_line);
}

// --- Ports --------------------------------------------------------------------------------------

std::uint8_t Machine::input_status() const {
    const auto line = line_at(time_) % lines_per_refresh;
    std::uint8_t status = 0;
    if (line >= retrace_first_line && line < retrace_end_line) {
        status |= intro::hw::status_vertical_retrace;
    }
    if (line >= displayed_lines) {
        status |= intro::hw::status_display_disabled;  // vertical blanking
    }
    return status;
}

std::optional<std::uint8_t> Machine::pollable_value(std::uint16_t port) const {
    switch (port) {
        case intro::hw::port_keyboard_data:
            return keyboard_.data();
        case intro::hw::port_input_status:
            return input_status();
        default:
            return std::nullopt;
    }
}

std::uint8_t Machine::in_port(std::uint16_t port) {
    // Must be worked out before enter() adds to the count. Say a poll stored 7: if the program's
    // next call is the same read, the count is still 7 here and it is a repeat; an out_port in
    // between makes it 8, and the read counts as fresh.
    const bool repeated = last_polled_port_ == port && last_poll_call_ == main_flow_calls_;
    enter();
    // The same port read again with nothing else in between is a poll loop: its answer cannot
    // change before the next event, so wait for that instead of spinning.
    const auto value = pollable_value(port);
    // The value must match too: one that has changed is news to the program, which gets it without
    // waiting.
    if (value && repeated && *value == last_polled_value_) {
        wait_for_next_event(no_deadline);
    }
    std::uint8_t result = 0;
    if (value) {
        // Read again, since the wait may have moved the beam or brought in a scancode.
        result = *pollable_value(port);
        last_polled_port_ = port;
        last_polled_value_ = result;
        last_poll_call_ = main_flow_calls_;
    } else if (port == intro::hw::port_pic_mask) {
        result = pic_.mask();
    } else if (Vga::has_port(port)) {
        result = vga_.read_port(port);
    } else {
        result = no_device(port);
    }
    return result;
}

void Machine::out_port(std::uint16_t port, std::uint8_t value) {
    enter();
    if (port == intro::hw::port_pic_mask) {
        pic_.set_mask(value);
    } else if (Vga::has_port(port)) {
        vga_.write_port(port, value);
    } else {
        no_device(port);
    }
}

std::uint8_t Machine::no_device(std::uint16_t port) {
#ifndef NDEBUG
    // A program that reaches for hardware this PC lacks would misbehave quietly: say so, once.
    if (!ports_reported_.test(port)) {
        ports_reported_.set(port);
        std::fprintf(stderr, "emulated PC: no device at port %03Xh\n", port);
    }
#else
    (void)port;
#endif
    return 0xFF;  // an empty bus
}

// --- Interrupts ---------------------------------------------------------------------------------

void Machine::disable_interrupts() {
    enter();
    interrupt_flag_ = false;
}

void Machine::enable_interrupts() {
    enter();
    // Set first, as take_pending_tick() refuses while the flag is down; a held tick runs before
    // this call returns.
    interrupt_flag_ = true;
    take_pending_tick();
}

Machine::InterruptHandler Machine::vector(std::uint8_t number) {
    enter();
    return vectors_[number];
}

void Machine::set_vector(std::uint8_t number, InterruptHandler handler) {
    enter();
    vectors_[number] = handler;
}

void Machine::call_as_interrupt(InterruptHandler handler) {
    enter();
    {
        InterruptScope scope(interrupt_flag_, in_interrupt_);
        handler();
    }
    // Must follow the end of the scope: inside it the flags would keep a held tick from being
    // taken.
    take_pending_tick();
}

// --- DOS and the C library ----------------------------------------------------------------------

intro::hw::FarPointer Machine::allocate_memory(std::uint32_t bytes) {
    enter();
    return dos_memory_.allocate(bytes);
}

bool Machine::write_line(const char* text) {
    enter();
    return std::fputs(text, stdout) >= 0 && std::fputc('\n', stdout) != EOF &&
           std::fflush(stdout) == 0;
}

void Machine::wait_milliseconds(std::uint16_t milliseconds) {
    enter();
    const PitTime end = time_ + milliseconds_to_counts(milliseconds);
    // One wait may stop short of `end`, at an event or at input, so the loop goes on until the
    // clock gets there.
    while (time_ < end) {
        wait_for_next_event(end);
    }
}

std::uint32_t Machine::time_of_day_seconds() {
    enter();
    // Whole seconds of emulated time, so the time of day follows the machine's clock after
    // power-on, not the host's.
    return time_of_day_at_power_on_ + static_cast<std::uint32_t>(time_ / pit_hz);
}

void Machine::exit_process(int status) {
    // No later wait will bring the sound up to date, so the rest is made before the throw.
    make_sound();
    throw ProcessExit{status};
}

std::uint16_t Machine::call_player_kit(std::uint8_t function, const std::uint8_t* module) {
    enter();
    return player_kit_.call(function, module);
}

}  // namespace pc
