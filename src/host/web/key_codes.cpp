/*
 * Maps the browser's names for physical keys (KeyboardEvent.code) to the PC's set 1 make codes
 * through one constant table. One function searches the table for a name, the other lists the
 * names in it, so a key added to the table is at once both translated and listed.
 */
#include "host/web/key_codes.h"

#include <array>

namespace host {

namespace {

// A make code may stand in several entries: keys that set 1 tells apart only by an 0xE0 prefix,
// such as ArrowUp and Numpad8 (both 0x48), share one here, as the prefix is not kept. All makes
// are below 0x80, since set 1 uses the top bit to mark a release.
struct Key {
    std::string_view code;
    std::uint8_t make;
};

// In the order of the PC's make codes.
constexpr std::array keys{
    Key{"Escape", 0x01},
    Key{"Digit1", 0x02},
    Key{"Digit2", 0x03},
    Key{"Digit3", 0x04},
    Key{"Digit4", 0x05},
    Key{"Digit5", 0x06},
    Key{"Digit6", 0x07},
    Key{"Digit7", 0x08},
    Key{"Digit8", 0x09},
    Key{"Digit9", 0x0A},
    Key{"Digit0", 0x0B},
    Key{"Minus", 0x0C},
    Key{"Equal", 0x0D},
    Key{"Backspace", 0x0E},
    Key{"Tab", 0x0F},
    Key{"KeyQ", 0x10},
    Key{"KeyW", 0x11},
    Key{"KeyE", 0x12},
    Key{"KeyR", 0x13},
    Key{"KeyT", 0x14},
    Key{"KeyY", 0x15},
    Key{"KeyU", 0x16},
    Key{"KeyI", 0x17},
    Key{"KeyO", 0x18},
    Key{"KeyP", 0x19},
    Key{"BracketLeft", 0x1A},
    Key{"BracketRight", 0x1B},
    Key{"Enter", 0x1C},
    Key{"NumpadEnter", 0x1C},
    Key{"ControlLeft", 0x1D},
    Key{"ControlRight", 0x1D},
    Key{"KeyA", 0x1E},
    Key{"KeyS", 0x1F},
    Key{"KeyD", 0x20},
    Key{"KeyF", 0x21},
    Key{"KeyG", 0x22},
    Key{"KeyH", 0x23},
    Key{"KeyJ", 0x24},
    Key{"KeyK", 0x25},
    Key{"KeyL", 0x26},
    Key{"Semicolon", 0x27},
    Key{"Quote", 0x28},
    Key{"Backquote", 0x29},
    Key{"ShiftLeft", 0x2A},
    Key{"Backslash", 0x2B},
    Key{"KeyZ", 0x2C},
    Key{"KeyX", 0x2D},
    Key{"KeyC", 0x2E},
    Key{"KeyV", 0x2F},
    Key{"KeyB", 0x30},
    Key{"KeyN", 0x31},
    Key{"KeyM", 0x32},
    Key{"Comma", 0x33},
    Key{"Period", 0x34},
    Key{"Slash", 0x35},
    Key{"NumpadDivide", 0x35},
    Key{"ShiftRight", 0x36},
    Key{"NumpadMultiply", 0x37},
    Key{"AltLeft", 0x38},
    Key{"AltRight", 0x38},
    Key{"Space", 0x39},
    Key{"CapsLock", 0x3A},
    Key{"F1", 0x3B},
    Key{"F2", 0x3C},
    Key{"F3", 0x3D},
    Key{"F4", 0x3E},
    Key{"F5", 0x3F},
    Key{"F6", 0x40},
    Key{"F7", 0x41},
    Key{"F8", 0x42},
    Key{"F9", 0x43},
    Key{"F10", 0x44},
    Key{"NumLock", 0x45},
    Key{"ScrollLock", 0x46},
    Key{"Numpad7", 0x47},
    Key{"Home", 0x47},
    Key{"Numpad8", 0x48},
    Key{"ArrowUp", 0x48},
    Key{"Numpad9", 0x49},
    Key{"PageUp", 0x49},
    Key{"NumpadSubtract", 0x4A},
    Key{"Numpad4", 0x4B},
    Key{"ArrowLeft", 0x4B},
    Key{"Numpad5", 0x4C},
    Key{"Numpad6", 0x4D},
    Key{"ArrowRight", 0x4D},
    Key{"NumpadAdd", 0x4E},
    Key{"Numpad1", 0x4F},
    Key{"End", 0x4F},
    Key{"Numpad2", 0x50},
    Key{"ArrowDown", 0x50},
    Key{"Numpad3", 0x51},
    Key{"PageDown", 0x51},
    Key{"Numpad0", 0x52},
    Key{"Insert", 0x52},
    Key{"NumpadDecimal", 0x53},
    Key{"Delete", 0x53},
    Key{"IntlBackslash", 0x56},
    Key{"F11", 0x57},
    Key{"F12", 0x58},
};

}  // namespace

// Looks for an exact match, case included, from the start of the table; "KeyA" gives 0x1E, "keya"
// gives 0. The way back is not unique, as "Enter" and "NumpadEnter" both give 0x1C.
std::uint8_t set1_make_code(std::string_view code) {
    for (const Key& key : keys) {
        if (key.code == code) {
            return key.make;
        }
    }
    // 0 means that the key has no PC code; no entry uses it as a make code, so callers can test
    // for it.
    return 0;
}

// Joins the names in table order: "Escape,Digit1,Digit2" and so on. None of the names contains a
// comma, so the list can be split at the commas again.
std::string set1_key_codes() {
    std::string codes;
    for (const Key& key : keys) {
        // The comma goes before each name but the first, so none is left at the end.
        codes += codes.empty() ? "" : ",";
        codes += key.code;
    }
    return codes;
}

}  // namespace host
