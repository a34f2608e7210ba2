// Code page 437, the PC's character set, as seen from Unicode: lets text art be written with
// the characters it shows.
#pragma once

#include <cstdint>
#include <optional>

namespace assetc {

// The code page 437 code that shows `character`, if any; printable ASCII maps to itself.
std::optional<std::uint8_t> cp437_code(char32_t character);

}  // namespace assetc
