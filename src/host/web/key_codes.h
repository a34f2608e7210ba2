// The PC keyboard's set-1 make codes for the browser's keys, named by KeyboardEvent.code (the
// key's place on the keyboard, whatever the layout prints on it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// 0 for a key that the PC keyboard does not have. Keys with an E0h prefix on the PC give the
// byte after the prefix, which is what the data port holds last.
std::uint8_t set1_make_code(std::string_view code);

// Every code that set1_make_code knows, comma-separated.
std::string set1_key_codes();

}  // namespace host
