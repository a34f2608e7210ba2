// The VGA ROM font source: per character a header "XX label" with its code in hex, then 16 rows
// of 8 pixels ('#' lit, '.' dark); or a header whose last word is "generated", for the glyphs
// built from geometry. Codes 00..FF appear once each, in order.
#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "compilers.h"
#include "system/number_text.h"
#include "vga_font_geometry.h"

namespace assetc {

namespace {

// Turns the text font source into a 4096-byte table, 16 bytes per character code, and writes it
// out as VgaRomFont. The main loop skips blank and ';' lines, takes a header, checks its code
// against those already seen, then fills that glyph's slot either from the geometry functions or
// from the drawn rows below the header. Each step hands back the number of the next line to read.
// Errors go through source.fail, and the code after those calls relies on it not returning.
constexpr int code_count = 256;
constexpr int glyph_height = 16;
constexpr int glyph_width = 8;

std::string hex(int code) {
    return sys::hex_text(static_cast<unsigned>(code), 2, sys::Letters::capital);
}

// Both digits are checked before std::stoi runs, so it cannot throw here. "41 A" and a bare "41"
// give 65, while "414" gives nothing because a third character must be a space.
std::optional<int> header_code(const std::string& line) {
    const auto is_hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (line.size() < 2 || !is_hex(line[0]) || !is_hex(line[1]) ||
        (line.size() > 2 && line[2] != ' ')) {
        return std::nullopt;
    }
    return std::stoi(line.substr(0, 2), nullptr, 16);
}

// The leading space is part of the match, so a label that merely ends in these letters does not
// count; trailing blanks after the word prevent a match.
bool says_generated(const std::string& header) {
    const std::string word = " generated";
    return header.size() >= word.size() &&
           header.compare(header.size() - word.size(), word.size(), word) == 0;
}

bool ends_glyph(const std::string& line) {
    return line.empty() || line[0] == ';' || header_code(line).has_value();
}

std::string describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isprint(byte) ? "'" + std::string(1, c) + "'" : "byte " + hex(byte) + "h";
}

// Reads the rows after the header at `header_line` into `glyph`; returns the next line to read.
int read_rows(const SourceFile& source, int header_line, int code, std::uint8_t* glyph) {
    int row = 0;
    int number = header_line + 1;
    for (; number <= source.line_count() && !ends_glyph(source.line(number)); ++number) {
        const std::string& line = source.line(number);
        // Tested before any pixel is stored, since a 17th row would land in the next glyph's
        // bytes.
        if (row == glyph_height) {
            source.fail(number, "glyph " + hex(code) + " has more than 16 rows");
        }
        for (char c : line) {
            if (c != '#' && c != '.') {
                source.fail(number, "unknown art character " + describe(c) + ", use '#' or '.'");
            }
        }
        if (line.size() != glyph_width) {
            source.fail(number,
                        "row is " + std::to_string(line.size()) + " pixels wide, expected 8");
        }
        for (int column = 0; column < glyph_width; ++column) {
            if (line[column] == '#') {
                // Column 0 is bit 7, so "#......#" becomes 81h. The OR needs the row to start at
                // zero.
                glyph[row] |= static_cast<std::uint8_t>(0x80 >> column);
            }
        }
        ++row;
    }
    if (row != glyph_height) {
        source.fail(header_line,
                    "glyph " + hex(code) + " has " + std::to_string(row) + " rows, expected 16");
    }
    return number;
}

}  // namespace

void compile_vga_font(const SourceFile& source, CppWriter& out) {
    std::vector<std::uint8_t> font(code_count * glyph_height, 0);
    // Line numbers start at 1, so 0 can mean "not seen yet".
    std::vector<int> defined_at(code_count, 0);
    int next_code = 0;
    int number = 1;
    while (number <= source.line_count()) {
        const std::string& line = source.line(number);
        if (line.empty() || line[0] == ';') {
            ++number;
            continue;
        }
        const std::optional<int> code = header_code(line);
        if (!code) {
            source.fail(number, "expected a character header such as '41 A'");
        }
        // Comes before the order check, which would also reject a repeat but report it
        // misleadingly: a second 41 would read as "code 42 missing before 41".
        if (defined_at[*code] != 0) {
            source.fail(number, "duplicate code " + hex(*code) + ", first at line " +
                                    std::to_string(defined_at[*code]));
        }
        if (*code != next_code) {
            source.fail(number, "code " + hex(next_code) + " missing before " + hex(*code));
        }
        defined_at[*code] = number;
        std::uint8_t* glyph = &font[*code * glyph_height];
        if (says_generated(line)) {
            if (!is_geometric_glyph(*code)) {
                source.fail(number, "glyph " + hex(*code) + " cannot be generated, draw it");
            }
            const GlyphRows rows = geometric_glyph(*code);
            std::copy(rows.begin(), rows.end(), glyph);
            // Only the header is consumed, so pixel rows under a generated glyph fail as a bad
            // header.
            ++number;
        } else {
            number = read_rows(source, number, *code, glyph);
        }
        ++next_code;
    }
    if (next_code != code_count) {
        source.fail(source.line_count(), next_code == code_count - 1
                                             ? "code FF missing"
                                             : "codes " + hex(next_code) + "..FF missing");
    }
    out.bytes("VgaRomFont", font);
}

}  // namespace assetc
