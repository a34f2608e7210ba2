#include "host/web/virtual_run.h"

#include <emscripten/emscripten.h>

#include <utility>
#include <vector>

#include "host/virtual/capture_options.h"
#include "host/virtual/headless_host.h"
#include "host/web/canvas.h"
#include "host/web/page_calls.h"
#include "pc/machine.h"
#include "pc/timing.h"

namespace host {

namespace {

// The virtual clock, yielding to the browser now and then so that a long run leaves the page
// responsive, tells the page how far it has come and stops where the page asks it to.
class YieldingHost : public HeadlessHost {
  public:
    YieldingHost(std::vector<ScriptedKey> keys, pc::PitTime stop_time)
        : HeadlessHost(std::move(keys), stop_time), stop_time_(stop_time) {}

    std::optional<pc::PitTime> wait_until(pc::PitTime from, pc::PitTime deadline,
                                          pc::Keyboard& keyboard) override {
        const double now = emscripten_get_now();
        if (now - last_yield_ > yield_every_ms) {
            emscripten_sleep(0);
            last_yield_ = emscripten_get_now();
            if (page_virtual_progress(pc::counts_to_seconds(deadline),
                                      pc::counts_to_seconds(stop_time_)) != 0) {
                throw pc::HostStop{};
            }
        }
        return HeadlessHost::wait_until(from, deadline, keyboard);
    }

  private:
    static constexpr double yield_every_ms = 100;
    pc::PitTime stop_time_;
    double last_yield_ = emscripten_get_now();
};

}  // namespace

VirtualRunResult run_virtual(std::span<const std::string_view> arguments, void (*program)()) {
    VirtualRunResult result;
    const sys::Result<CaptureCommand> parsed = parse_capture_command_line(arguments);
    if (!parsed) {
        result.error = parsed.reason();
        return result;
    }
    const CaptureOptions& options = parsed->options;
    YieldingHost host(options.keys, options.stop_time);
    pc::Picture last;
    bool any = false;
    host.on_picture([&](const pc::Picture& picture) {
        last = picture;
        any = true;
    });
    pc::Machine machine(host, options.machine);
    try {
        machine.run(program);  // the intro may end before the moment: its last picture stays
    } catch (const pc::HostStop&) {
    }
    if (any) {
        Canvas canvas;
        canvas.show_exact(last);
        result.refresh = last.refresh;
    }
    return result;
}

}  // namespace host
