#include "host/web/web_host.h"

#include <emscripten/emscripten.h>

#include <string>

#include "host/realtime/moment_text.h"
#include "host/web/key_codes.h"
#include "host/web/page_calls.h"
#include "host/web/page_keys.h"
#include "pc/keyboard.h"

namespace host {

WebHost::WebHost(bool traced) {
    if (traced) {
        trace_ = RunTrace([](std::string_view line) { page_trace_line(std::string(line).c_str()); },
                          [](std::span<const std::int16_t> samples) {
                              page_trace_sound(samples.data(), static_cast<int>(samples.size()));
                          });
    }
    page_take_keys(this);
    animation_frame_ = emscripten_request_animation_frame(&WebHost::on_animation_frame, this);
}

WebHost::~WebHost() {
    page_take_keys(nullptr);
    emscripten_cancel_animation_frame(animation_frame_);
}

void WebHost::powered_on(std::uint32_t time_of_day) {
    trace_.power_on(time_of_day);
    page_moment_item("--time-of-day", std::to_string(time_of_day).c_str());
}

std::optional<pc::PitTime> WebHost::wait_until(pc::PitTime from, pc::PitTime deadline,
                                               pc::Keyboard& keyboard) {
    // A key that came while the machine worked is taken at once, as the wait begins.
    const pc::PitTime now = clock_.arrival_time(from, deadline);
    if (deliver_key(keyboard, now)) {
        return now;
    }
    clock_.keep_up_with(deadline);
    // The browser's timers count whole milliseconds: a shorter wait lets the machine run that
    // little ahead of the clock, and the next wait makes it up.
    const long milliseconds = clock_.milliseconds_until(deadline);
    if (milliseconds >= 1) {
        emscripten_sleep(static_cast<unsigned>(milliseconds));
        last_yield_ = clock_.now();
    } else if (clock_.now() - last_yield_ > longest_without_yield) {
        // A machine behind the real time does not sleep; one too slow to catch up still yields
        // now and then, so that its keys and the page's frames come in.
        emscripten_sleep(0);
        last_yield_ = clock_.now();
    }
    const pc::PitTime arrived = clock_.arrival_time(from, deadline);
    if (deliver_key(keyboard, arrived)) {
        return arrived;
    }
    return std::nullopt;
}

void WebHost::present(const pc::Picture& picture) {
    trace_.picture(picture);
    canvas_.offer(picture);
}

void WebHost::play(std::span<const std::int16_t> samples) {
    trace_.sound(samples);
    audio_.play(samples);
}

bool WebHost::deliver_key(pc::Keyboard& keyboard, pc::PitTime time) {
    // One scancode a wait, so that the program can see each before the next replaces it.
    if (to_pc_.empty()) {
        return false;
    }
    keyboard.receive(to_pc_.front());
    trace_.keys(time, std::span<const std::uint8_t>(to_pc_.data(), 1));
    page_moment_item("--key", key_text(time, to_pc_.front()).c_str());
    to_pc_.erase(to_pc_.begin());
    return true;
}

void WebHost::key(std::string_view code, bool pressed, bool repeat, bool alt) {
    const KeyEvent key{.make = set1_make_code(code),
                       .host = page_host_key(code),
                       .pressed = pressed,
                       .repeat = repeat,
                       .alt = alt};
    const RoutedKey routed = keys_.route(key);
    to_pc_.insert(to_pc_.end(), routed.scancodes.begin(), routed.scancodes.end());
    if (routed.host == HostKey::toggle_fullscreen) {
        page_toggle_fullscreen();
    }
}

EM_BOOL WebHost::on_animation_frame(double, void* host) {
    auto& self = *static_cast<WebHost*>(host);
    self.canvas_.animation_frame();
    self.animation_frame_ = emscripten_request_animation_frame(&WebHost::on_animation_frame, host);
    return EM_FALSE;
}

}  // namespace host

extern "C" {

// The page's keys, for the host that page_take_keys named.
EMSCRIPTEN_KEEPALIVE void varnsel_key(host::WebHost* host, const char* code, int pressed,
                                      int repeat, int alt) {
    host->key(code, pressed != 0, repeat != 0, alt != 0);
}

// The capture's --until for the moment refresh `refresh` is on show, into `out` of `size` bytes
// (cut short to fit, and ended by a zero).
EMSCRIPTEN_KEEPALIVE void varnsel_moment_until(double refresh, char* out, int size) {
    if (size <= 0) {
        return;
    }
    const std::string text =
        host::seconds_text(pc::refresh_time(static_cast<std::uint64_t>(refresh)));
    out[text.copy(out, static_cast<std::size_t>(size) - 1)] = '\0';
}

// The keys that the show takes from the browser, by KeyboardEvent.code, comma-separated: the
// PC keyboard's, among them the page's own F11.
EMSCRIPTEN_KEEPALIVE const char* varnsel_key_codes() {
    static const std::string codes = host::set1_key_codes();
    return codes.c_str();
}
}
