// The emulated PC: exactly the hardware the intro uses, behind door/hardware.h.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "door/hardware.h"
#include "pc/fm_chip.h"
#include "pc/host.h"
#include "pc/interrupt_controller.h"
#include "pc/keyboard.h"
#include "pc/line_out.h"
#include "pc/machine_binding.h"
#include "pc/memory.h"
#include "pc/picture.h"
#include "pc/player_kit.h"
#include "pc/timing.h"
#include "pc/vga.h"

namespace pc {

struct MachineConfig {
    std::uint32_t free_memory = 400'000;  // DOS memory the program may take, in bytes
    bool vga_present = true;
    bool fm_chip_present = true;  // an AdLib-compatible FM chip answers the player kit
    // Seconds that the time of day shows at power-on; empty: the host's real time of day.
    std::optional<std::uint32_t> time_of_day;
    // The keyboard data port at start: the release of Enter that started the program.
    std::uint8_t keyboard_data = 0x9C;
    // The interrupt controller's mask as DOS leaves it: IRQ1 (the keyboard) enabled.
    std::uint8_t pic_mask = 0xB8;
    int line_gain = line_gain_default;  // the sound's level as it leaves the PC
};

// Thrown by the process exit; the machine's run() catches it.
struct ProcessExit {
    int status;
};

// One clock in PIT counts, which moves only at the program's calls through the door and in its
// waits; there every event due runs in order (display start, retrace start and end, the timer
// tick on vector 1Ch), so a tick never interleaves with the program's work. A poll that reads
// the same answer twice waits for the next event instead of spinning.
class Machine {
  public:
    using InterruptHandler = intro::hw::InterruptHandler;

    Machine(Host& host, const MachineConfig& config);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The machine that the hardware door talks to: the one made last of those still alive.
    static Machine& current() { return bound_machine(); }

    // Runs a program until it returns (status 0) or exits; returns the exit status.
    int run(void (*program)());

    // --- The hardware door --------------------------------------------------------------------
    void set_video_mode(std::uint8_t mode);
    std::uint16_t read_display_combination();
    void set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line);
    std::uint8_t in_port(std::uint16_t port);
    void out_port(std::uint16_t port, std::uint8_t value);
    void disable_interrupts();
    void enable_interrupts();
    InterruptHandler vector(std::uint8_t number);
    void set_vector(std::uint8_t number, InterruptHandler handler);
    void call_as_interrupt(InterruptHandler handler);
    intro::hw::FarPointer allocate_memory(std::uint32_t bytes);
    std::uint8_t* memory_base() { return memory_.base(); }
    bool write_line(const char* text);
    void wait_milliseconds(std::uint16_t milliseconds);
    std::uint32_t time_of_day_seconds();
    [[noreturn]] void exit_process(int status);
    std::uint16_t call_player_kit(std::uint8_t function, const std::uint8_t* module);

    // --- For hosts and tests ------------------------------------------------------------------
    PitTime time() const { return time_; }
    // Runs the machine's events up to `time` with no program work in between.
    void advance_to(PitTime time) {
        advance(time);
        make_sound();
    }
    bool interrupts_enabled() const { return interrupt_flag_; }
    // What a vector holds, for inspection: no time passes, unlike the program's DOS call.
    InterruptHandler installed_vector(std::uint8_t number) const { return vectors_[number]; }
    std::uint64_t ticks_delivered() const { return ticks_delivered_; }
    std::uint64_t display_starts() const { return display_starts_; }
    std::uint32_t time_of_day_at_power_on() const { return time_of_day_at_power_on_; }
    Memory& memory() { return memory_; }
    Vga& vga() { return vga_; }
    Keyboard& keyboard() { return keyboard_; }
    const InterruptController& interrupt_controller() const { return pic_; }
    PlayerKit& player_kit() { return player_kit_; }
    FmChip* fm_chip() { return fm_chip_ ? &*fm_chip_ : nullptr; }
    // The handler that vector 1Ch holds at power-on: the BIOS's, which just returns.
    static void bios_user_tick();

  private:
    // Every entry point starts here: input that has come is taken; no time passes.
    void enter();
    void advance(PitTime target);
    // Hands the host the chip's sound up to now. Done before the machine waits (and before
    // every register write), not at every entry point: the sound is the same, made in fewer,
    // larger pieces.
    void make_sound();
    void video_event(std::int64_t line);
    void timer_tick();
    void deliver_tick();
    void take_pending_tick();
    PitTime next_event_time() const;
    // Waits for the next event or `limit`, whichever is first, and runs what fell due.
    void wait_for_next_event(PitTime limit);
    std::uint8_t input_status() const;
    // The ports whose answer only an event can change; empty for the others.
    std::optional<std::uint8_t> pollable_value(std::uint16_t port) const;
    // A port that nothing answers: reads FFh; debug builds name it on standard error once.
    std::uint8_t no_device(std::uint16_t port);

    Host& host_;
    MachineConfig config_;
    Memory memory_;
    DosMemory dos_memory_;
    Vga vga_;
    Keyboard keyboard_;
    InterruptController pic_;
    Picture picture_;
    std::optional<FmChip> fm_chip_;
    PlayerKit player_kit_;
    std::array<InterruptHandler, 256> vectors_;
    std::bitset<0x10000> ports_reported_;

    PitTime time_ = 0;
    std::int64_t next_video_line_ = 0;  // the next line at which a video event happens
    std::int64_t next_tick_ = 1;
    bool interrupt_flag_ = true;
    bool in_interrupt_ = false;
    std::uint64_t ticks_delivered_ = 0;
    std::uint64_t display_starts_ = 0;
    std::uint64_t main_flow_calls_ = 0;  // entry points passed outside interrupt handlers
    std::optional<std::uint16_t> last_polled_port_;
    std::uint8_t last_polled_value_ = 0;
    std::uint64_t last_poll_call_ = 0;
    std::uint32_t time_of_day_at_power_on_;
    MachineBinding binding_{*this};  // last: unbound before the devices go
};

}  // namespace pc
