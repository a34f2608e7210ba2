// The web page's keyboard: browser key codes to the PC's set-1 scancodes, and the host's own
// key (F11) kept from the PC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/web/key_codes.h"
#include "host/web/page_keys.h"

namespace {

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
                         Case{"F11", 0x57},
                         Case{"F12", 0x58},
                         Case{"MetaLeft", 0},
                         Case{"ContextMenu", 0},
                         Case{"", 0},
                         Case{"keya", 0}}) {
        EXPECT_EQ(host::set1_make_code(c.code), c.make) << "'" << c.code << "'";
    }
}

TEST(WebKeyCodes, NoTwoLettersOrDigitsShareACode) {
    std::vector<std::uint8_t> seen;
    for (char c = 'A'; c <= 'Z'; ++c) {
        seen.push_back(host::set1_make_code(std::string("Key") + c));
    }
    for (char c = '0'; c <= '9'; ++c) {
        seen.push_back(host::set1_make_code(std::string("Digit") + c));
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NE(seen[i], 0) << i;
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            EXPECT_NE(seen[i], seen[j]) << i << " and " << j;
        }
    }
}

TEST(WebKeyCodes, OnlyF11IsThePagesOwn) {
    struct Case {
        std::string_view code;
        host::HostKey host;
    };
    for (const Case c :
         {Case{"F11", host::HostKey::toggle_fullscreen}, Case{"F12", host::HostKey::none},
          Case{"Pause", host::HostKey::none}, Case{"Enter", host::HostKey::none},
          Case{"AltLeft", host::HostKey::none}, Case{"KeyA", host::HostKey::none}}) {
        EXPECT_EQ(host::page_host_key(c.code), c.host) << "'" << c.code << "'";
    }
}

// The page tells the browser which keys are the show's from this list, before the machine's
// worker has seen them: a key missing from it would do the browser's own thing as well (F11
// its fullscreen, Tab a move of the focus), a code in it that the table lacks would be lost.
TEST(WebKeyCodes, TheKeysTakenFromTheBrowserAreTheTablesAndThePagesOwn) {
    const std::string list = host::set1_key_codes();
    std::vector<std::string> codes;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        codes.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& code : codes) {
        EXPECT_NE(host::set1_make_code(code), 0) << "'" << code << "'";
    }
    for (const std::string_view taken : {"F11", "Tab", "Escape", "Space", "NumpadEnter"}) {
        EXPECT_NE(std::find(codes.begin(), codes.end(), taken), codes.end()) << taken;
    }
}

}  // namespace
