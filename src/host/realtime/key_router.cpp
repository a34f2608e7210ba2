#include "host/realtime/key_router.h"

namespace host {

namespace {

constexpr std::uint8_t release_bit = 0x80;
// Both Alts and both Enters share their make codes; the right ones differ only by E0h.
constexpr std::uint8_t alt_make = 0x38;
constexpr std::uint8_t enter_make = 0x1C;

}  // namespace

RoutedKey KeyRouter::route(const KeyEvent& event) {
    RoutedKey out;
    if (event.host != HostKey::none) {
        // Neither the press nor its repeats nor its release are the PC's. The volume keys go on
        // while held, as a player's do; the others act once a press.
        const bool repeats = event.host == HostKey::volume_down || event.host == HostKey::volume_up;
        out.host = event.pressed && (!event.repeat || repeats) ? event.host : HostKey::none;
        return out;
    }
    if (event.make >= release_bit) {
        return out;
    }
    if (event.pressed) {
        press(event, out);
    } else {
        release(event, out);
    }
    return out;
}

void KeyRouter::power_on() {
    swallowed_ |= down_;
    down_.reset();
    alts_down_ = 0;
    if (alt_held_) {
        swallowed_[alt_make] = true;
        alt_held_ = false;
    }
}

void KeyRouter::let_alt_through(RoutedKey& out) {
    if (alt_held_) {
        out.scancodes.push_back(alt_make);
        down_[alt_make] = true;
        ++alts_down_;
        alt_held_ = false;
    }
}

void KeyRouter::press(const KeyEvent& event, RoutedKey& out) {
    const std::uint8_t make = event.make;
    if (make != 0 && swallowed_[make]) {
        return;  // Enter held down after Alt+Enter repeats
    }
    if (event.alt && make == enter_make) {
        // The Alt that began it was never the PC's, unless another key had shown it was not
        // a combination.
        if (alt_held_) {
            swallowed_[alt_make] = true;
            alt_held_ = false;
        }
        swallowed_[make] = true;
        out.host = event.repeat ? HostKey::none : HostKey::toggle_fullscreen;
        return;
    }
    if (make == alt_make) {
        if (!alt_held_ && !event.repeat) {
            alt_held_ = true;
            return;
        }
        if (alt_held_ && event.repeat) {
            return;  // still undecided
        }
        // Else the other Alt, which shows the first was no combination.
    }
    let_alt_through(out);
    if (make != 0) {
        out.scancodes.push_back(make);
        down_[make] = true;
        alts_down_ += make == alt_make ? 1 : 0;
    }
}

void KeyRouter::release(const KeyEvent& event, RoutedKey& out) {
    const std::uint8_t make = event.make;
    if (make != 0 && swallowed_[make]) {
        swallowed_[make] = false;
        return;
    }
    // Alt alone, pressed and released, reaches the PC as both; any other release after a held
    // Alt shows it was no combination either.
    let_alt_through(out);
    if (make == alt_make) {
        if (alts_down_ == 0) {
            // Its press never reached the PC: the other Alt's, pressed while Alt+Enter was
            // held and swallowed with it, or one pressed before the host had the focus.
            return;
        }
        --alts_down_;
    }
    if (make != 0) {
        out.scancodes.push_back(static_cast<std::uint8_t>(make | release_bit));
        down_[make] = alts_down_ > 0 && make == alt_make;  // the other Alt may still be down
    }
}

}  // namespace host
