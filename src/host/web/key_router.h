// Turns the browser's key events into what the PC's keyboard sends, keeping the host's own keys
// from it: F11 and Alt+Enter toggle fullscreen and never reach the PC. Alt's make code is held
// back until the next key shows whether it starts Alt+Enter; Alt alone still reaches the PC.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

struct BrowserKey {
    std::string_view code;  // KeyboardEvent.code
    bool down = true;
    bool repeat = false;
};

class BrowserKeyRouter {
  public:
    struct Routed {
        bool toggle_fullscreen = false;
        bool handled = false;  // the key is the PC's or the host's: the browser should not act
    };

    // Appends the scancodes for the PC to `to_pc`.
    Routed route(const BrowserKey& key, std::vector<std::uint8_t>& to_pc);

  private:
    bool alt_held_back_ = false;   // an Alt make code not yet sent
    bool alt_for_host_ = false;    // Alt is held for Alt+Enter: its release is the host's
    bool enter_for_host_ = false;  // Enter's release after Alt+Enter is the host's
};

}  // namespace host
