/*
 * Decodes UTF-8 strictly in one pass: the lead byte gives the length, continuation bytes add six
 * bits apiece, and the finished value is range-checked. The first bad sequence discards the whole
 * result.
 */
#include "utf8.h"

namespace assetc {

std::optional<std::u32string> decode_utf8(std::string_view text) {
    std::u32string characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Length 0 means a stray continuation byte or a lead of F8h and up.
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        // E2 82 AC: E2h & 0Fh is 2, then 82h, then 20ACh.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            value = (value << 6) | (next & 0x3F);
        }
        // C0 80 decodes to 0, below the two-byte minimum 80h, so it is refused.
        constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        characters.push_back(value);
        i += length;
    }
    return characters;
}

}  // namespace assetc
