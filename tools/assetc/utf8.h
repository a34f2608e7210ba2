// Decoding the UTF-8 of the asset sources.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace assetc {

// The characters of `text`, or nothing when it is not well-formed UTF-8 (overlong forms,
// surrogates and values above U+10FFFF included).
std::optional<std::u32string> decode_utf8(std::string_view text);

}  // namespace assetc
