// Sorts the host's key events into the window's own keys and the PC's scancodes. The window's
// keys never reach the PC; Alt is held back until it is clear whether Enter follows it, so
// Alt+Enter reaches the PC not at all and Alt alone still reaches it whole.
#pragma once

#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <vector>

namespace host {

enum class HostKey : std::uint8_t { none, toggle_fullscreen, toggle_pause, screenshot };

struct KeyEvent {
    SDL_Scancode key;
    bool pressed;
    bool repeat;  // the keyboard's own repeat while the key is held
    bool alt;     // an Alt key is down, as SDL tracks it (across focus changes too)
};

struct RoutedKey {
    HostKey host = HostKey::none;
    std::vector<std::uint8_t> scancodes;  // set-1 bytes for the PC, in order
};

class KeyRouter {
  public:
    RoutedKey route(const KeyEvent& event);

  private:
    void press(const KeyEvent& event, RoutedKey& out);
    void release(const KeyEvent& event, RoutedKey& out);
    // The Alt press held back, now that another key shows it was no combination.
    void let_alt_through(RoutedKey& out);

    SDL_Scancode held_alt_ = SDL_SCANCODE_UNKNOWN;  // pressed, not yet given to the PC
    std::bitset<SDL_NUM_SCANCODES> swallowed_;      // pressed for the window: their release is too
};

}  // namespace host
