// The host of the intro program: a real clock, a window, and the keyboard. It never spins: it
// sleeps in SDL's event wait until the machine's next event is due.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/realtime/key_router.h"
#include "host/realtime/real_clock.h"
#include "host/realtime/run_trace.h"
#include "host/sdl/audio_out.h"
#include "host/sdl/event_wait.h"
#include "host/sdl/intro_options.h"
#include "host/sdl/volume_level.h"
#include "host/sdl/window.h"
#include "pc/host.h"

namespace host {

// SDL itself, from the first window to the last call. SDL turns SIGINT and SIGTERM into a quit
// event, which ends the run like closing the window.
class SdlLibrary {
  public:
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

class SdlHost : public pc::Host {
  public:
    explicit SdlHost(const IntroOptions& options = {});

    std::optional<pc::PitTime> wait_until(pc::PitTime from, pc::PitTime deadline,
                                          pc::Keyboard& keyboard) override;
    void present(const pc::Picture& picture) override;
    void play(std::span<const std::int16_t> samples) override;
    // For the run's trace: the time of day that the machine shows at power-on.
    void powered_on(std::uint32_t time_of_day) { trace_.power_on(time_of_day); }
    // Muted or without a device nobody hears the chip: it keeps its time but makes no sound.
    bool takes_sound() const override { return audio_.open(); }
    // The machine's chip, to play on in the sound while this thread is held up.
    void cover_stalls_with(pc::FmChip* chip) { audio_.cover_stalls_with(chip); }
    // For the next machine, powered on: the clock from zero, and keys still held are not its.
    void power_on();
    const Window& window() const { return window_; }
    // The level at the end, as the window's keys left it.
    const VolumeLevel& volume() const { return volume_; }

  private:
    // The scancodes that the event put into the keyboard.
    std::vector<std::uint8_t> handle(const SDL_Event& event, pc::Keyboard& keyboard);
    void act(HostKey key);
    void set_paused(bool paused);
    // While paused, the machine waits here: only the window's own keys and events count.
    void wait_while_paused(pc::Keyboard& keyboard);
    void take_screenshot();
    void change_volume(void (VolumeLevel::*change)());

    SdlLibrary library_;
    Window window_;
    EventWait events_{window_.sdl_window()};
    AudioOut audio_;
    RealClock clock_;
    KeyRouter keys_;
    VolumeLevel volume_;
    std::string no_sound_;  // why the level is not heard when no device is open
    RunTrace trace_ = RunTrace::to_file_from_environment(
        [](const std::string& line) { std::fprintf(stderr, "varnsel-intro: %s\n", line.c_str()); });
    bool paused_ = false;
};

// While it lives, the machine's chip covers the host's sound when the main thread is held up;
// made after the machine and so gone before it.
class StallCover {
  public:
    StallCover(SdlHost& host, pc::FmChip* chip) : host_(host) { host_.cover_stalls_with(chip); }
    ~StallCover() { host_.cover_stalls_with(nullptr); }
    StallCover(const StallCover&) = delete;
    StallCover& operator=(const StallCover&) = delete;

  private:
    SdlHost& host_;
};

}  // namespace host
