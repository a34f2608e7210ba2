#include "host/web/web_host.h"

#include <emscripten/emscripten.h>

#include "host/web/key_codes.h"
#include "host/web/page_calls.h"
#include "host/web/page_keys.h"
#include "pc/keyboard.h"

namespace host {

namespace {
const char* const whole_window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
}

WebHost::WebHost() {
    emscripten_set_keydown_callback(whole_window, this, true, &WebHost::on_key);
    emscripten_set_keyup_callback(whole_window, this, true, &WebHost::on_key);
    animation_frame_ = emscripten_request_animation_frame(&WebHost::on_animation_frame, this);
}

WebHost::~WebHost() {
    emscripten_set_keydown_callback(whole_window, nullptr, true, nullptr);
    emscripten_set_keyup_callback(whole_window, nullptr, true, nullptr);
    emscripten_cancel_animation_frame(animation_frame_);
}

bool WebHost::wait_until(pc::PitTime deadline, pc::Keyboard& keyboard) {
    if (deliver_key(keyboard)) {
        return true;
    }
    // The browser's timers count whole milliseconds: a shorter wait lets the machine run that
    // little ahead of the clock, and the next wait makes it up.
    const long milliseconds = clock_.milliseconds_until(deadline);
    if (milliseconds >= 1) {
        emscripten_sleep(static_cast<unsigned>(milliseconds));
    }
    return deliver_key(keyboard);
}

bool WebHost::deliver_key(pc::Keyboard& keyboard) {
    // One scancode a wait, so that the program can see each before the next replaces it.
    if (to_pc_.empty()) {
        return false;
    }
    keyboard.receive(to_pc_.front());
    to_pc_.erase(to_pc_.begin());
    return true;
}

EM_BOOL WebHost::on_key(int event_type, const EmscriptenKeyboardEvent* event, void* host) {
    auto& self = *static_cast<WebHost*>(host);
    const KeyEvent key{.make = set1_make_code(event->code),
                       .host = page_host_key(event->code),
                       .pressed = event_type == EMSCRIPTEN_EVENT_KEYDOWN,
                       .repeat = event->repeat != 0,
                       .alt = event->altKey != 0};
    const RoutedKey routed = self.keys_.route(key);
    self.to_pc_.insert(self.to_pc_.end(), routed.scancodes.begin(), routed.scancodes.end());
    if (routed.host == HostKey::toggle_fullscreen) {
        page_toggle_fullscreen();
    }
    // The browser keeps its own shortcuts (Ctrl+W, Ctrl+R); the show's keys stop there.
    const bool handled = key.make != 0 || key.host != HostKey::none;
    return handled && !event->ctrlKey && !event->metaKey;
}

EM_BOOL WebHost::on_animation_frame(double, void* host) {
    auto& self = *static_cast<WebHost*>(host);
    self.canvas_.animation_frame();
    self.animation_frame_ = emscripten_request_animation_frame(&WebHost::on_animation_frame, host);
    return EM_FALSE;
}

}  // namespace host
