/*
 * Sorts browser key events into PC scancodes or host actions, with flags carrying Alt and Enter
 * state between calls. The host's combinations are tested first, so only what they leave reaches
 * the final lookup.
 */
#include "host/web/key_router.h"

#include "host/web/key_codes.h"

namespace host {

namespace {
constexpr std::uint8_t release_bit = 0x80;

bool is_alt(std::string_view code) {
    return code == "AltLeft" || code == "AltRight";
}
bool is_enter(std::string_view code) {
    return code == "Enter" || code == "NumpadEnter";
}
}  // namespace

BrowserKeyRouter::Routed BrowserKeyRouter::route(const BrowserKey& key,
                                                 std::vector<std::uint8_t>& to_pc) {
    const std::uint8_t alt_make = set1_make_code("AltLeft");
    if (key.code == "F11") {
        return {.toggle_fullscreen = key.down && !key.repeat, .handled = true};
    }
    if (is_alt(key.code)) {
        if (key.down) {
            // A repeat never starts a hold, so Alt already sent along with another key is not sent
            // twice.
            alt_held_back_ = alt_held_back_ || (!key.repeat && !alt_for_host_);
            return {.handled = true};
        }
        if (!alt_for_host_) {
            // Alt pressed and released alone gives 38h, B8h here; if another key already sent the
            // make code, only B8h follows.
            if (alt_held_back_) {
                to_pc.push_back(alt_make);
            }
            to_pc.push_back(alt_make | release_bit);
        }
        alt_held_back_ = false;
        alt_for_host_ = false;
        return {.handled = true};
    }
    if (is_enter(key.code) && (alt_held_back_ || alt_for_host_)) {
        const bool toggle = key.down && !key.repeat;
        alt_held_back_ = false;
        alt_for_host_ = true;
        // Remembered because Alt may be let go first, and Enter's release must still stay from the
        // PC.
        enter_for_host_ = key.down;
        return {.toggle_fullscreen = toggle, .handled = true};
    }
    if (is_enter(key.code) && !key.down && enter_for_host_) {
        enter_for_host_ = false;
        return {.handled = true};
    }
    const std::uint8_t make = set1_make_code(key.code);
    // Returning before the held Alt is sent leaves it waiting for a key the PC has.
    if (make == 0) {
        return {};
    }
    if (alt_held_back_) {
        to_pc.push_back(alt_make);  // Alt with another key: it was the PC's after all
        alt_held_back_ = false;
    }
    to_pc.push_back(key.down ? make : static_cast<std::uint8_t>(make | release_bit));
    return {.handled = true};
}

}  // namespace host
