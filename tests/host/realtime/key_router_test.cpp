// What the PC and the host each get from a run of key events: the PC's set-1 scancodes for its
// keys, the host's own keys (F11, Alt+Enter, Pause, F12, F8 to F10, Ctrl+Q) and nothing of them for
// the PC.
#include "host/realtime/key_router.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/sdl/scancodes.h"
#include "host/sdl/window_keys.h"

namespace {

using host::HostKey;
using host::KeyEvent;

struct Key {
    std::uint8_t make;
    HostKey host = HostKey::none;
};

enum Modifier : bool { no_alt = false, alt = true };

KeyEvent down(Key key, Modifier modifier = no_alt) {
    return {key.make, key.host, true, false, modifier};
}
KeyEvent held(Key key, Modifier modifier = no_alt) {
    return {key.make, key.host, true, true, modifier};
}
KeyEvent up(Key key, Modifier modifier = no_alt) {
    return {key.make, key.host, false, false, modifier};
}

constexpr auto fullscreen = HostKey::toggle_fullscreen;
// Both Alts share one make code, as both Enters do.
constexpr Key alt_key{0x38};
constexpr Key enter{0x1C};
constexpr Key letter_a{0x1E};
constexpr Key letter_x{0x2D};
constexpr Key esc{0x01};
constexpr Key lacking{0};  // a key the PC keyboard lacks
constexpr Key f11{0x57, fullscreen};
constexpr Key pause{0, HostKey::toggle_pause};
constexpr Key f12{0x58, HostKey::screenshot};
constexpr Key f8{0x42, HostKey::toggle_mute};
constexpr Key f9{0x43, HostKey::volume_down};
constexpr Key f10{0x44, HostKey::volume_up};
constexpr Key ctrl{0x1D};
constexpr Key ctrl_q{0x10, HostKey::quit};

struct Case {
    const char* name;
    std::vector<KeyEvent> events;
    std::vector<std::uint8_t> scancodes;  // all the PC got, in order
    std::vector<HostKey> host_keys;       // all the host got, in order
};

const Case cases[] = {
    {"a letter", {down(letter_a), up(letter_a)}, {0x1E, 0x9E}, {}},
    {"Esc", {down(esc), up(esc)}, {0x01, 0x81}, {}},
    {"a key held: its repeats are the PC's typematic",
     {down(letter_a), held(letter_a), up(letter_a)},
     {0x1E, 0x1E, 0x9E},
     {}},
    {"a key the PC keyboard lacks", {down(lacking), up(lacking)}, {}, {}},
    {"Enter alone", {down(enter), up(enter)}, {0x1C, 0x9C}, {}},
    {"F11, held", {down(f11), held(f11), up(f11)}, {}, {fullscreen}},
    {"Pause", {down(pause), up(pause)}, {}, {HostKey::toggle_pause}},
    {"F12", {down(f12), up(f12)}, {}, {HostKey::screenshot}},
    {"F8, held: one toggle", {down(f8), held(f8), up(f8)}, {}, {HostKey::toggle_mute}},
    {"F9 and F10 held go on, as a player's volume keys do",
     {down(f10), held(f10), held(f10), up(f10), down(f9), held(f9), up(f9)},
     {},
     {HostKey::volume_up, HostKey::volume_up, HostKey::volume_up, HostKey::volume_down,
      HostKey::volume_down}},
    {"Ctrl+Q: the Ctrl is the PC's, the Q is not",
     {down(ctrl), down(ctrl_q), held(ctrl_q)},
     {0x1D},
     {HostKey::quit}},
    {"Alt alone reaches the PC when released", {down(alt_key, alt), up(alt_key)}, {0x38, 0xB8}, {}},
    {"Alt alone, held while it repeats",
     {down(alt_key, alt), held(alt_key, alt), up(alt_key)},
     {0x38, 0xB8},
     {}},
    {"Alt+Enter",
     {down(alt_key, alt), down(enter, alt), up(enter, alt), up(alt_key)},
     {},
     {fullscreen}},
    {"Alt released before Enter",
     {down(alt_key, alt), down(enter, alt), up(alt_key), up(enter)},
     {},
     {fullscreen}},
    {"Alt+Enter held: one toggle",
     {down(alt_key, alt), down(enter, alt), held(enter, alt), up(enter, alt), up(alt_key)},
     {},
     {fullscreen}},
    {"Alt+Enter twice while Alt stays down",
     {down(alt_key, alt), down(enter, alt), up(enter, alt), down(enter, alt), up(enter, alt),
      up(alt_key)},
     {},
     {fullscreen, fullscreen}},
    {"Alt then another key: both reach the PC, in order",
     {down(alt_key, alt), down(letter_x, alt), up(letter_x, alt), up(alt_key)},
     {0x38, 0x2D, 0xAD, 0xB8},
     {}},
    {"Alt, another key, then Enter: the PC has Alt, the host the Enter",
     {down(alt_key, alt), down(letter_x, alt), down(enter, alt), up(enter, alt), up(alt_key)},
     {0x38, 0x2D, 0xB8},
     {fullscreen}},
    {"Alt with F11: Alt is the PC's",
     {down(alt_key, alt), down(f11, alt), up(alt_key)},
     {0x38, 0xB8},
     {fullscreen}},
    {"Enter with Alt already down before the host had the focus",
     {down(enter, alt)},
     {},
     {fullscreen}},
    {"both Alts",
     {down(alt_key, alt), down(alt_key, alt), up(alt_key, alt), up(alt_key)},
     {0x38, 0x38, 0xB8, 0xB8},
     {}},
    {"Alt+Enter, then the other Alt pressed and released while the first is held",
     {down(alt_key, alt), down(enter, alt), up(enter, alt), down(alt_key, alt), up(alt_key, alt),
      up(alt_key)},
     {},
     {fullscreen}},
    {"Alt released that was down before the host had the focus", {up(alt_key)}, {}, {}},
};

TEST(KeyRouter, SortsKeysBetweenThePcAndTheHost) {
    for (const Case& c : cases) {
        host::KeyRouter router;
        std::vector<std::uint8_t> scancodes;
        std::vector<HostKey> host_keys;
        for (const KeyEvent& event : c.events) {
            const host::RoutedKey routed = router.route(event);
            scancodes.insert(scancodes.end(), routed.scancodes.begin(), routed.scancodes.end());
            if (routed.host != HostKey::none) {
                host_keys.push_back(routed.host);
            }
        }
        EXPECT_EQ(scancodes, c.scancodes) << c.name;
        EXPECT_EQ(host_keys, c.host_keys) << c.name;
    }
}

TEST(WindowKeys, SdlKeysGiveTheRoutersKeys) {
    struct WindowCase {
        SDL_Scancode key;
        Key routed;
    };
    // As on a US layout, without modifiers.
    const auto keysym = [](SDL_Scancode key) {
        return SDL_Keysym{key, SDL_SCANCODE_TO_KEYCODE(key), KMOD_NONE, 0};
    };
    // The keys the cases above press, the ends of the function keys the PC gets, an arrow
    // (E0h-prefixed on the PC), the right-hand doubles of Alt and Enter, and the window's keys.
    for (const WindowCase c :
         {WindowCase{SDL_SCANCODE_A, letter_a}, WindowCase{SDL_SCANCODE_X, letter_x},
          WindowCase{SDL_SCANCODE_ESCAPE, esc}, WindowCase{SDL_SCANCODE_0, {0x0B}},
          WindowCase{SDL_SCANCODE_SPACE, {0x39}}, WindowCase{SDL_SCANCODE_F1, {0x3B}},
          WindowCase{SDL_SCANCODE_F8, f8}, WindowCase{SDL_SCANCODE_F9, f9},
          WindowCase{SDL_SCANCODE_F10, f10}, WindowCase{SDL_SCANCODE_Q, {0x10}},
          WindowCase{SDL_SCANCODE_UP, {0x48}}, WindowCase{SDL_SCANCODE_APPLICATION, lacking},
          WindowCase{SDL_SCANCODE_RETURN, enter}, WindowCase{SDL_SCANCODE_KP_ENTER, enter},
          WindowCase{SDL_SCANCODE_LALT, alt_key}, WindowCase{SDL_SCANCODE_RALT, alt_key},
          WindowCase{SDL_SCANCODE_F11, f11}, WindowCase{SDL_SCANCODE_PAUSE, pause},
          WindowCase{SDL_SCANCODE_F12, f12}}) {
        EXPECT_EQ(host::set1_make_code(c.key), c.routed.make) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(host::window_host_key(keysym(c.key)), c.routed.host)
            << SDL_GetScancodeName(c.key);
    }
}

// Ctrl+Q by the letter the layout puts on the key: on a French layout the Q sits where a US one
// has its A.
TEST(WindowKeys, CtrlQIsTheLetterQWhereverTheLayoutHasIt) {
    struct QuitCase {
        SDL_Scancode key;
        SDL_Keycode letter;
        Uint16 modifiers;
        HostKey expected;
    };
    for (const QuitCase c : {QuitCase{SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL, HostKey::quit},
                             QuitCase{SDL_SCANCODE_Q, SDLK_q, KMOD_RCTRL, HostKey::quit},
                             QuitCase{SDL_SCANCODE_A, SDLK_q, KMOD_LCTRL, HostKey::quit},
                             QuitCase{SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL, HostKey::none},
                             QuitCase{SDL_SCANCODE_Q, SDLK_q, KMOD_NONE, HostKey::none},
                             QuitCase{SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, HostKey::none}}) {
        EXPECT_EQ(host::window_host_key({c.key, c.letter, c.modifiers, 0}), c.expected)
            << SDL_GetScancodeName(c.key) << " as " << SDL_GetKeyName(c.letter) << ", modifiers "
            << c.modifiers;
    }
}

// The key that ends the end screen is often still down when the PC is powered on again: its
// repeats and release must not reach the new PC (an Esc release would end its show at once).
TEST(KeyRouter, KeysHeldAcrossAPowerOnAreNotTheNewPcs) {
    struct PowerOnCase {
        const char* name;
        std::vector<KeyEvent> before, after;
        std::vector<std::uint8_t> scancodes_after;
    };
    const PowerOnCase power_on_cases[] = {
        {"Esc held", {down(esc)}, {held(esc), up(esc), down(esc), up(esc)}, {0x01, 0x81}},
        {"a letter released before", {down(letter_a), up(letter_a)}, {down(letter_a)}, {0x1E}},
        {"Alt held, undecided", {down(alt_key, alt)}, {up(alt_key), down(esc)}, {0x01}},
        {"Alt given, then held",
         {down(alt_key, alt), down(letter_x, alt)},
         {up(letter_x), up(alt_key), down(letter_a)},
         {0x1E}},
    };
    for (const PowerOnCase& c : power_on_cases) {
        host::KeyRouter router;
        for (const KeyEvent& event : c.before) {
            router.route(event);
        }
        router.power_on();
        std::vector<std::uint8_t> scancodes;
        for (const KeyEvent& event : c.after) {
            const host::RoutedKey routed = router.route(event);
            scancodes.insert(scancodes.end(), routed.scancodes.begin(), routed.scancodes.end());
        }
        EXPECT_EQ(scancodes, c.scancodes_after) << c.name;
    }
}

}  // namespace
