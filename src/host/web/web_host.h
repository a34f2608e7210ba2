// The host of the web page, in the machine's worker: a real clock, the canvas, the keys the page
// passes on and the audio worklet.
#pragma once

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/realtime/key_router.h"
#include "host/realtime/real_clock.h"
#include "host/realtime/run_trace.h"
#include "host/web/canvas.h"
#include "host/web/web_audio_out.h"
#include "pc/host.h"

namespace host {

// The machine's waits yield to the worker's event loop (the program is built with Asyncify), so
// keys and animation frames come in between and the show never spins. Should the browser slow
// the worker's timers (a hidden tab), the real clock's bound lets the machine skip the gap
// instead of replaying a burst of ticks.
class WebHost : public pc::Host {
  public:
    // `traced`: the run's trace goes to the page.
    explicit WebHost(bool traced = false);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    std::optional<pc::PitTime> wait_until(pc::PitTime from, pc::PitTime deadline,
                                          pc::Keyboard& keyboard) override;
    void present(const pc::Picture& picture) override;
    void play(std::span<const std::int16_t> samples) override;
    // For the run's trace and its moments: the time of day that the machine shows at power-on.
    void powered_on(std::uint32_t time_of_day);

    // A key as the page saw it, by KeyboardEvent.code.
    void key(std::string_view code, bool pressed, bool repeat, bool alt);

  private:
    static EM_BOOL on_animation_frame(double time, void* host);
    // Hands the keyboard the next scancode that has come, if any, as come at `time`.
    bool deliver_key(pc::Keyboard& keyboard, pc::PitTime time);

    // The browser's monotonic clock (performance.now), read without std::chrono's error path.
    RealClock clock_{[] {
        return RealClock::Steady::time_point(
            std::chrono::duration_cast<RealClock::Steady::duration>(
                std::chrono::duration<double, std::milli>(emscripten_get_now())));
    }};
    Canvas canvas_;
    WebAudioOut audio_;
    KeyRouter keys_;
    RunTrace trace_;
    std::vector<std::uint8_t> to_pc_;  // scancodes not yet handed over, oldest first
    static constexpr pc::PitTime longest_without_yield = pc::milliseconds_to_counts(50);
    pc::PitTime last_yield_ = 0;  // real time, as the clock counts it
    long animation_frame_ = 0;
};

}  // namespace host
