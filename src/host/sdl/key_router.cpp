#include "host/sdl/key_router.h"

#include "host/sdl/scancodes.h"

namespace host {

namespace {

constexpr std::uint8_t release_bit = 0x80;

bool is_alt(SDL_Scancode key) {
    return key == SDL_SCANCODE_LALT || key == SDL_SCANCODE_RALT;
}

HostKey host_key_alone(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_F11:
            return HostKey::toggle_fullscreen;
        case SDL_SCANCODE_PAUSE:
            return HostKey::toggle_pause;
        case SDL_SCANCODE_F12:
            return HostKey::screenshot;
        default:
            return HostKey::none;
    }
}

bool is_enter(SDL_Scancode key) {
    return key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

RoutedKey KeyRouter::route(const KeyEvent& event) {
    RoutedKey out;
    if (event.key < 0 || event.key >= SDL_NUM_SCANCODES) {
        return out;
    }
    if (event.pressed) {
        press(event, out);
    } else {
        release(event, out);
    }
    return out;
}

void KeyRouter::let_alt_through(RoutedKey& out) {
    if (held_alt_ != SDL_SCANCODE_UNKNOWN) {
        out.scancodes.push_back(set1_make_code(held_alt_));
        held_alt_ = SDL_SCANCODE_UNKNOWN;
    }
}

void KeyRouter::press(const KeyEvent& event, RoutedKey& out) {
    const SDL_Scancode key = event.key;
    if (swallowed_[key]) {
        return;  // a window key held down repeats
    }
    HostKey host = host_key_alone(key);
    if (host == HostKey::none && event.alt && is_enter(key)) {
        host = HostKey::toggle_fullscreen;
        // The Alt that began it was never the PC's, unless another key had shown it was not
        // a combination.
        if (held_alt_ != SDL_SCANCODE_UNKNOWN) {
            swallowed_[held_alt_] = true;
            held_alt_ = SDL_SCANCODE_UNKNOWN;
        }
    }
    if (host != HostKey::none) {
        swallowed_[key] = true;
        out.host = event.repeat ? HostKey::none : host;
        return;
    }
    if (is_alt(key)) {
        if (held_alt_ == SDL_SCANCODE_UNKNOWN && !event.repeat) {
            let_alt_through(out);
            held_alt_ = key;
            return;
        }
        if (held_alt_ == key) {
            return;  // still undecided
        }
    }
    let_alt_through(out);
    if (const std::uint8_t make = set1_make_code(key); make != 0) {
        out.scancodes.push_back(make);
    }
}

void KeyRouter::release(const KeyEvent& event, RoutedKey& out) {
    const SDL_Scancode key = event.key;
    if (swallowed_[key]) {
        swallowed_[key] = false;
        return;
    }
    // Alt alone, pressed and released, reaches the PC as both; any other release after a held
    // Alt shows it was no combination either.
    let_alt_through(out);
    if (const std::uint8_t make = set1_make_code(key); make != 0) {
        out.scancodes.push_back(static_cast<std::uint8_t>(make | release_bit));
    }
}

}  // namespace host
