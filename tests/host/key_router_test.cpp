// What the PC and the window each get from a run of key events: the PC's set-1 scancodes for
// its keys, the window's own keys (F11, Alt+Enter, Pause, F12) and nothing of them for the PC.
#include "host/sdl/key_router.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using host::HostKey;
using host::KeyEvent;

// Says whether Alt is down as the event comes. Being an enum over bool it converts to the event's
// flag without a cast, yet reads as a word in the cases.
enum Modifier : bool { no_alt = false, alt = true };

// The two flags are pressed and repeating: a first press is true, false, a repeat true, true and a
// release false, false.
KeyEvent down(SDL_Scancode key, Modifier modifier = no_alt) {
    return {key, true, false, modifier};
}
KeyEvent held(SDL_Scancode key, Modifier modifier = no_alt) {
    return {key, true, true, modifier};
}
// Releasing the last Alt takes the default no_alt, since Alt is no longer down by then; with the
// other Alt still held, the case passes alt.
KeyEvent up(SDL_Scancode key, Modifier modifier = no_alt) {
    return {key, false, false, modifier};
}

// One run of events for a fresh router, with the two outputs kept apart: the order within each is
// checked, the order between them is not.
struct Case {
    const char* name;
    std::vector<KeyEvent> events;
    std::vector<std::uint8_t> scancodes;  // all the PC got, in order
    std::vector<HostKey> host_keys;       // all the window got, in order
};

constexpr auto lalt = SDL_SCANCODE_LALT;
constexpr auto ralt = SDL_SCANCODE_RALT;
constexpr auto enter = SDL_SCANCODE_RETURN;
constexpr auto fullscreen = HostKey::toggle_fullscreen;

// A release is the press code with 80h added, so A gives 1Eh and 9Eh. An Alt press is held back
// until it is known whose it is: Enter makes the pair the window's and the PC sees neither key,
// while another key or Alt's own release gives the PC its 38h first. Once the PC has had Alt's
// press it must get the release B8h too, even if Enter follows, or Alt would stay down there.
const Case cases[] = {
    {"a letter", {down(SDL_SCANCODE_A), up(SDL_SCANCODE_A)}, {0x1E, 0x9E}, {}},
    {"Esc", {down(SDL_SCANCODE_ESCAPE), up(SDL_SCANCODE_ESCAPE)}, {0x01, 0x81}, {}},
    {"a digit", {down(SDL_SCANCODE_0)}, {0x0B}, {}},
    {"F10, the last function key the PC gets", {down(SDL_SCANCODE_F10)}, {0x44}, {}},
    {"an arrow, E0h-prefixed on the PC",
     {down(SDL_SCANCODE_UP), up(SDL_SCANCODE_UP)},
     {0x48, 0xC8},
     {}},
    {"the space bar repeating",
     {down(SDL_SCANCODE_SPACE), held(SDL_SCANCODE_SPACE)},
     {0x39, 0x39},
     {}},
    {"a key the PC keyboard lacks", {down(SDL_SCANCODE_APPLICATION)}, {}, {}},
    {"Enter alone", {down(enter), up(enter)}, {0x1C, 0x9C}, {}},
    {"F11",
     {down(SDL_SCANCODE_F11), held(SDL_SCANCODE_F11), up(SDL_SCANCODE_F11)},
     {},
     {fullscreen}},
    {"Pause", {down(SDL_SCANCODE_PAUSE), up(SDL_SCANCODE_PAUSE)}, {}, {HostKey::toggle_pause}},
    {"F12", {down(SDL_SCANCODE_F12), up(SDL_SCANCODE_F12)}, {}, {HostKey::screenshot}},
    {"Alt alone reaches the PC when released",
     {down(lalt, alt), held(lalt, alt), up(lalt)},
     {0x38, 0xB8},
     {}},
    {"Alt+Enter", {down(lalt, alt), down(enter, alt), up(enter, alt), up(lalt)}, {}, {fullscreen}},
    {"Alt released before Enter",
     {down(lalt, alt), down(enter, alt), up(lalt), up(enter)},
     {},
     {fullscreen}},
    {"right Alt and the keypad's Enter",
     {down(ralt, alt), down(SDL_SCANCODE_KP_ENTER, alt), up(SDL_SCANCODE_KP_ENTER, alt), up(ralt)},
     {},
     {fullscreen}},
    {"Alt+Enter held: one toggle",
     {down(lalt, alt), down(enter, alt), held(enter, alt), up(enter, alt), up(lalt)},
     {},
     {fullscreen}},
    {"Alt+Enter twice while Alt stays down",
     {down(lalt, alt), down(enter, alt), up(enter, alt), down(enter, alt), up(enter, alt),
      up(lalt)},
     {},
     {fullscreen, fullscreen}},
    {"Alt then another key: both reach the PC, in order",
     {down(lalt, alt), down(SDL_SCANCODE_X, alt), up(SDL_SCANCODE_X, alt), up(lalt)},
     {0x38, 0x2D, 0xAD, 0xB8},
     {}},
    {"Alt, another key, then Enter: the PC has Alt, the window the Enter",
     {down(lalt, alt), down(SDL_SCANCODE_X, alt), down(enter, alt), up(enter, alt), up(lalt)},
     {0x38, 0x2D, 0xB8},
     {fullscreen}},
    {"Alt with F11: Alt is the PC's",
     {down(lalt, alt), down(SDL_SCANCODE_F11, alt), up(lalt)},
     {0x38, 0xB8},
     {fullscreen}},
    {"Enter with Alt already down before the window had the focus",
     {down(enter, alt)},
     {},
     {fullscreen}},
    {"both Alts",
     {down(lalt, alt), down(ralt, alt), up(ralt, alt), up(lalt)},
     {0x38, 0x38, 0xB8, 0xB8},
     {}},
};

TEST(KeyRouter, SortsKeysBetweenThePcAndTheWindow) {
    for (const Case& c : cases) {
        // The router remembers a held-back Alt between events, so each case needs its own or the
        // keys left down by one would change the next.
        host::KeyRouter router;
        std::vector<std::uint8_t> scancodes;
        std::vector<HostKey> host_keys;
        for (const KeyEvent& event : c.events) {
            const host::RoutedKey routed = router.route(event);
            // One event can yield no code or several: releasing an Alt pressed alone gives both
            // 38h and B8h.
            scancodes.insert(scancodes.end(), routed.scancodes.begin(), routed.scancodes.end());
            // Events without a window key are left out, so a case expecting none has an empty
            // list.
            if (routed.host != HostKey::none) {
                host_keys.push_back(routed.host);
            }
        }
        // Non-fatal checks let the remaining cases run after a mismatch, and the name tells which
        // one failed.
        EXPECT_EQ(scancodes, c.scancodes) << c.name;
        EXPECT_EQ(host_keys, c.host_keys) << c.name;
    }
}

}  // namespace
