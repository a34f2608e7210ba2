// Sorts a host's key events into the host's own keys, which never reach the PC, and the PC's
// scancodes. Each host names its keys by their set-1 make codes and tells which are its own.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

namespace host {

enum class HostKey : std::uint8_t {
    none,
    toggle_fullscreen,
    toggle_pause,
    screenshot,
    toggle_mute,
    volume_down,
    volume_up,
    quit,
};

struct KeyEvent {
    std::uint8_t make;  // the key's set-1 make code (the byte after an E0h), 0 if the PC lacks it
    HostKey host;       // what the key does for the host on its own; Alt+Enter is the router's
    bool pressed;
    bool repeat;  // the keyboard's own repeat while the key is held
    bool alt;     // an Alt key is down, as the host tracks it (across focus changes too)
};

struct RoutedKey {
    HostKey host = HostKey::none;
    std::vector<std::uint8_t> scancodes;  // set-1 bytes for the PC, in order
};

// Alt is held back until it is clear whether Enter follows it, so Alt+Enter reaches the PC not at
// all and Alt alone still reaches it whole.
class KeyRouter {
  public:
    RoutedKey route(const KeyEvent& event);
    // A PC powered on anew never had the presses of the keys still held: their releases (and
    // repeats) are not its.
    void power_on();

  private:
    void press(const KeyEvent& event, RoutedKey& out);
    void release(const KeyEvent& event, RoutedKey& out);
    // The Alt press held back, now that another key shows it was no combination.
    void let_alt_through(RoutedKey& out);

    bool alt_held_ = false;        // an Alt pressed, not yet given to the PC
    int alts_down_ = 0;            // Alt presses the PC has had and not yet their releases
    std::bitset<0x80> swallowed_;  // make codes pressed for Alt+Enter: their release is too
    std::bitset<0x80> down_;       // make codes whose press the PC has had, not their release
};

}  // namespace host
