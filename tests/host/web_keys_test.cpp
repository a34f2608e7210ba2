// The web page's keyboard: browser key codes to the PC's set-1 scancodes, and the host's own
// keys (F11, Alt+Enter) kept from the PC.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/web/key_codes.h"
#include "host/web/key_router.h"

namespace {

// The lookup must give 0 for a code without a key. "keya" beside "KeyA" shows that the match is
// case-sensitive.
TEST(WebKeyCodes, BrowserCodesGiveTheSet1MakeCodes) {
    struct Case {
        std::string_view code;
        std::uint8_t make;
    };
    // Each row of the keyboard at its ends, the keys the show reacts to, the keypad's doubles
    // of the arrows, and keys the PC does not have.
    for (const Case c : {Case{"Escape", 0x01},
                         Case{"Digit1", 0x02},
                         Case{"Digit0", 0x0B},
                         Case{"Backspace", 0x0E},
                         Case{"Tab", 0x0F},
                         Case{"KeyQ", 0x10},
                         Case{"KeyP", 0x19},
                         Case{"Enter", 0x1C},
                         Case{"NumpadEnter", 0x1C},
                         Case{"ControlLeft", 0x1D},
                         Case{"KeyA", 0x1E},
                         Case{"KeyL", 0x26},
                         Case{"Backquote", 0x29},
                         Case{"ShiftLeft", 0x2A},
                         Case{"KeyZ", 0x2C},
                         Case{"KeyM", 0x32},
                         Case{"Slash", 0x35},
                         Case{"ShiftRight", 0x36},
                         Case{"AltLeft", 0x38},
                         Case{"Space", 0x39},
                         Case{"F1", 0x3B},
                         Case{"F10", 0x44},
                         Case{"ArrowUp", 0x48},
                         Case{"Numpad8", 0x48},
                         Case{"ArrowLeft", 0x4B},
                         Case{"ArrowRight", 0x4D},
                         Case{"ArrowDown", 0x50},
                         Case{"Delete", 0x53},
                         Case{"F12", 0x58},
                         Case{"MetaLeft", 0},
                         Case{"ContextMenu", 0},
                         Case{"", 0},
                         Case{"keya", 0}}) {
        EXPECT_EQ(host::set1_make_code(c.code), c.make) << "'" << c.code << "'";
    }
}

// Gathers 36 codes, letters first, and compares each pair once. An index in a failure message
// below 26 is a letter, and 26 is Digit0.
TEST(WebKeyCodes, NoTwoLettersOrDigitsShareACode) {
    std::vector<std::uint8_t> seen;
    for (char c = 'A'; c <= 'Z'; ++c) {
        seen.push_back(host::set1_make_code(std::string("Key") + c));
    }
    for (char c = '0'; c <= '9'; ++c) {
        seen.push_back(host::set1_make_code(std::string("Digit") + c));
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // One missing key would give a single 0 that clashes with nothing, so the pair check alone
        // would let it pass.
        EXPECT_NE(seen[i], 0) << i;
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            EXPECT_NE(seen[i], seen[j]) << i << " and " << j;
        }
    }
}

// One browser key event. `repeat` defaults to false, so the tables below spell it out only for a
// key that is held down.
struct Step {
    std::string_view code;
    bool down;
    bool repeat = false;
};

// What a whole sequence of steps produced: the bytes for the PC in the order they were sent, and
// the number of fullscreen toggles.
struct Routed {
    std::vector<std::uint8_t> to_pc;
    int fullscreen_toggles = 0;
};

// One router takes all the steps in order, because what Enter means depends on an Alt pressed
// before it. Each call builds a new router, so a key left down in one case cannot affect the next.
Routed route_all(std::initializer_list<Step> steps) {
    host::BrowserKeyRouter router;
    Routed routed;
    for (const Step& step : steps) {
        // The router answers in two ways: scancodes are added to `to_pc`, which keeps growing over
        // the steps, and the toggle comes back in the result.
        const auto result = router.route(
            {.code = step.code, .down = step.down, .repeat = step.repeat}, routed.to_pc);
        routed.fullscreen_toggles += result.toggle_fullscreen ? 1 : 0;
    }
    return routed;
}

// An Alt press cannot be passed on at once, since Alt+Enter must leave no trace in the PC. Alt+X
// still delivers 0x38 before 0x2D, so the Alt held back has to come out ahead of the next key.
// After Alt+Enter the release of Alt is dropped too, or the PC would see a break without its make.
TEST(BrowserKeyRouter, HostKeysNeverReachThePc) {
    struct Case {
        const char* what;
        Routed routed;
        std::vector<std::uint8_t> to_pc;
        int toggles;
    };
    // The sequences are routed while this table is built; the loop below only compares. A break
    // code is the make code with bit 7 set: Esc gives 0x01, then 0x81. Toggles count presses and
    // not repeats, so F11 held gives 1, while two presses of Enter under one Alt give 2.
    const Case cases[] = {
        {"Esc pressed and released",
         route_all({{"Escape", true}, {"Escape", false}}),
         {0x01, 0x81},
         0},
        {"a held: the browser's repeats are the PC's typematic",
         route_all({{"KeyA", true}, {"KeyA", true, true}, {"KeyA", false}}),
         {0x1E, 0x1E, 0x9E},
         0},
        {"F11, held", route_all({{"F11", true}, {"F11", true, true}, {"F11", false}}), {}, 1},
        {"Alt+Enter",
         route_all({{"AltLeft", true}, {"Enter", true}, {"Enter", false}, {"AltLeft", false}}),
         {},
         1},
        {"Alt+Enter, Alt let go first",
         route_all({{"AltRight", true}, {"Enter", true}, {"AltRight", false}, {"Enter", false}}),
         {},
         1},
        {"Alt held, Enter twice",
         route_all({{"AltLeft", true},
                    {"Enter", true},
                    {"Enter", false},
                    {"Enter", true},
                    {"Enter", false},
                    {"AltLeft", false}}),
         {},
         2},
        {"Alt alone still reaches the PC",
         route_all({{"AltLeft", true}, {"AltLeft", false}}),
         {0x38, 0xB8},
         0},
        {"Alt held while it repeats",
         route_all({{"AltLeft", true}, {"AltLeft", true, true}, {"AltLeft", false}}),
         {0x38, 0xB8},
         0},
        {"Alt+X is the PC's",
         route_all({{"AltLeft", true}, {"KeyX", true}, {"KeyX", false}, {"AltLeft", false}}),
         {0x38, 0x2D, 0xAD, 0xB8},
         0},
        {"Enter alone is the PC's",
         route_all({{"Enter", true}, {"Enter", false}}),
         {0x1C, 0x9C},
         0},
        {"a key the PC lacks", route_all({{"MetaLeft", true}, {"MetaLeft", false}}), {}, 0},
    };
    for (const Case& c : cases) {
        // Both results are checked, since a host key could toggle the screen and still leak its
        // scancodes to the PC.
        EXPECT_EQ(c.routed.to_pc, c.to_pc) << c.what;
        EXPECT_EQ(c.routed.fullscreen_toggles, c.toggles) << c.what;
    }
}

}  // namespace
