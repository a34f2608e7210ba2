/*
 * Turns the font's text art into bitmaps, going through the lines once with a single line counter.
 * A header gives the code, the lines after it become one byte each, and the first blank line,
 * comment or new header closes the glyph. Since codes must arrive without gaps, a glyph's position
 * in the result is its code. Any mistake stops the reading through the source's fail, so a
 * returned list is complete.
 */
#include "font_art.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "system/number_text.h"

namespace assetc {

namespace {

constexpr std::string_view header_word = "glyph ";

bool is_blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}
bool is_comment(std::string_view line) {
    return line.starts_with(';');
}
bool is_header(std::string_view line) {
    return line.starts_with(header_word);
}
// A blank line or comment in the middle of a glyph also ends its art, and the glyph is then
// reported as having too few rows.
bool ends_art(std::string_view line) {
    return is_blank(line) || is_comment(line) || is_header(line);
}

std::string hex(int value) {
    // The mask keeps the text at two digits even for a negative value.
    return sys::hex_text(static_cast<unsigned>(value & 0xFF), 2, sys::Letters::capital) + "h";
}

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

// "glyph XX" or "glyph XX name": the code in two hex digits, then an optional name for readers.
int header_code(const SourceFile& source, int line_number) {
    // The caller has already matched the header word, so the line is at least that long.
    const std::string_view rest =
        std::string_view(source.line(line_number)).substr(header_word.size());
    // The code must stand alone: "41" and "41 A" pass, "411" does not.
    const bool separated = rest.size() == 2 || (rest.size() > 2 && rest[2] == ' ');
    const auto high = rest.size() >= 2 ? hex_digit(rest[0]) : std::nullopt;
    const auto low = rest.size() >= 2 ? hex_digit(rest[1]) : std::nullopt;
    if (!separated || !high || !low) {
        source.fail(line_number, "glyph header needs a two-digit hex code, as in 'glyph 41 A'");
    }
    // "41" gives 4 * 16 + 1 = 65; the highest code accepted is "7F", 127.
    const int code = *high * 16 + *low;
    if (code >= glyph_count) {
        source.fail(line_number, "code " + hex(code) + " is outside 00h..7Fh");
    }
    return code;
}

std::string describe(char c) {
    // std::isprint is undefined for negative values other than EOF, which a plain char may hold.
    const auto byte = static_cast<unsigned char>(c);
    return std::isprint(byte) ? "'" + std::string(1, c) + "'" : "byte " + hex(byte);
}

std::uint8_t art_row(const SourceFile& source, int line_number) {
    const std::string& text = source.line(line_number);
    if (static_cast<int>(text.size()) != glyph_width) {
        source.fail(line_number, "row is " + std::to_string(text.size()) + " pixels wide, needs " +
                                     std::to_string(glyph_width));
    }
    std::uint8_t bits = 0;
    for (const char c : text) {
        if (c != '#' && c != '.') {
            source.fail(line_number,
                        "unknown character " + describe(c) + " in glyph art, use '#' or '.'");
        }
        // Each pixel pushes the earlier ones up, so after eight the leftmost is in bit 7, as
        // GlyphRows wants: "##......" gives C0h.
        bits = static_cast<std::uint8_t>((bits << 1) | (c == '#' ? 1 : 0));
    }
    return bits;
}

}  // namespace

std::vector<GlyphArt> read_glyph_art(const SourceFile& source) {
    std::vector<GlyphArt> glyphs;
    int line_number = 1;
    while (line_number <= source.line_count()) {
        const std::string& line = source.line(line_number);
        if (is_blank(line) || is_comment(line)) {
            ++line_number;
            continue;
        }
        if (!is_header(line)) {
            source.fail(line_number, "expected a glyph header, as in 'glyph 41 A'");
        }
        const int code = header_code(source, line_number);
        // The number of glyphs read so far is also the next code due. A lower code is therefore
        // already in the list, which makes the lookup of its first line valid.
        const int expected = static_cast<int>(glyphs.size());
        if (code < expected) {
            source.fail(line_number, "glyph " + hex(code) + " is defined again (first at line " +
                                         std::to_string(glyphs[code].header_line) + ")");
        }
        if (code > expected) {
            source.fail(line_number, "glyph " + hex(expected) + " is missing before " + hex(code));
        }
        GlyphArt glyph{line_number, {}};
        int rows = 0;
        ++line_number;
        // Surplus rows are still checked and counted but not stored, so the error can give the
        // true count without writing past the array. The line that ends the art is left for the
        // outer loop to read.
        for (; line_number <= source.line_count() && !ends_art(source.line(line_number));
             ++line_number, ++rows) {
            const std::uint8_t bits = art_row(source, line_number);
            if (rows < glyph_height) {
                glyph.rows[rows] = bits;
            }
        }
        if (rows != glyph_height) {
            source.fail(glyph.header_line, "glyph " + hex(code) + " has " + std::to_string(rows) +
                                               " rows, needs " + std::to_string(glyph_height));
        }
        glyphs.push_back(glyph);
    }
    // Gaps are caught at the next header, so only glyphs missing after the last one are left to
    // find here.
    if (static_cast<int>(glyphs.size()) < glyph_count) {
        source.fail(source.line_count(),
                    "glyph " + hex(static_cast<int>(glyphs.size())) + " is missing at the end");
    }
    return glyphs;
}

}  // namespace assetc
