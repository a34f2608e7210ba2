// The end screen source: a [text] layer of 25 rows of 80 characters, written in Unicode and
// mapped to code page 437, and an [attributes] layer of 25 rows of 80 colour letters. Each row
// stands between '|' marks so that trailing blanks survive editors; ';' starts a comment.
#include <optional>
#include <vector>

#include "compilers.h"
#include "cp437.h"
#include "system/number_text.h"
#include "utf8.h"

namespace assetc {

namespace {

// A cell takes two bytes, so the screen is 80 * 25 * 2 = 4000 bytes. The error messages spell out
// 80 and 25 as plain text and must change together with these constants.
constexpr int screen_rows = 25;
constexpr int screen_columns = 80;

// Where one layer stands in the source. The rows are kept as line numbers, not as text, so that an
// error found while a row is converted can still name its line.
struct Layer {
    const char* name;
    // 0 means that the header has not been seen; no real line has that number, since lines count
    // from 1.
    int header_line = 0;
    std::vector<int> row_lines;
};

// The six colours the screen is drawn in, one letter each.
std::optional<std::uint8_t> attribute_of(char letter) {
    // The high half of the value is the background and the low half the foreground: 'P' gives 5Dh,
    // foreground Dh on background 5. Case matters, as 'm' and 'M' are different colours.
    switch (letter) {
        case 'm':
            return 0x05;  // magenta
        case 'g':
            return 0x07;  // light grey
        case 'd':
            return 0x08;  // dark grey
        case 'M':
            return 0x0D;  // light magenta
        case 'W':
            return 0x0F;  // white
        case 'P':
            return 0x5D;  // light magenta on magenta
        default:
            return std::nullopt;
    }
}

std::string hex(unsigned value, int digits) {
    return sys::hex_text(value, static_cast<std::size_t>(digits), sys::Letters::capital);
}

std::string width_error(std::size_t width) {
    return "row is " + std::to_string(width) + " cells wide, expected 80";
}

// The part of the row between its '|' marks.
std::string inner(const SourceFile& source, int number) {
    const std::string& line = source.line(number);
    // Only the closing mark is tested, because sort_lines keeps no row that starts with anything
    // but '|'. The size test refuses a lone "|", which would otherwise count as both marks and
    // make size() - 2 wrap around.
    if (line.size() < 2 || line.back() != '|') {
        source.fail(number, "row must end with '|'");
    }
    return line.substr(1, line.size() - 2);
}

void read_characters(const SourceFile& source, int number, std::uint8_t* cells) {
    // The width is counted after decoding, since a character outside ASCII takes several bytes in
    // the source but fills one cell.
    const std::optional<std::u32string> characters = decode_utf8(inner(source, number));
    if (!characters) {
        source.fail(number, "row is not valid UTF-8");
    }
    if (characters->size() != screen_columns) {
        source.fail(number, width_error(characters->size()));
    }
    for (int column = 0; column < screen_columns; ++column) {
        const char32_t character = (*characters)[column];
        const std::optional<std::uint8_t> code = cp437_code(character);
        if (!code) {
            source.fail(number, "U+" + hex(character, 4) + " in column " + std::to_string(column) +
                                    " has no code page 437 mapping");
        }
        // Characters take the even bytes and read_attributes fills the odd ones: column 3 puts its
        // character at index 6 and its attribute at index 7.
        cells[2 * column] = *code;
    }
}

void read_attributes(const SourceFile& source, int number, std::uint8_t* cells) {
    const std::string letters = inner(source, number);
    // The letters are checked before the width. This row is not decoded, so a character of several
    // bytes would make it too long, and the width error would hide the real cause.
    for (std::size_t column = 0; column < letters.size(); ++column) {
        if (!attribute_of(letters[column])) {
            // Where char is signed, a byte such as C3h would be negative and print as a huge
            // number; the cast keeps it at C3h.
            const auto byte = static_cast<unsigned char>(letters[column]);
            const std::string shown = byte >= 0x20 && byte < 0x7F
                                          ? "'" + std::string(1, letters[column]) + "'"
                                          : "byte " + hex(byte, 2) + "h";
            source.fail(number, "attribute letter " + shown + " in column " +
                                    std::to_string(column) + " is not one of m g d M W P");
        }
    }
    if (letters.size() != screen_columns) {
        source.fail(number, width_error(letters.size()));
    }
    for (int column = 0; column < screen_columns; ++column) {
        // The first loop has refused every letter without a colour, so the optional holds a value
        // here.
        cells[2 * column + 1] = *attribute_of(letters[column]);
    }
}

// Hands each row to the layer whose header came last, so the two layers may come in either order.
// Nothing inside the rows is checked yet; that happens when they are converted.
void sort_lines(const SourceFile& source, Layer& text, Layer& attributes) {
    Layer* current = nullptr;
    for (int number = 1; number <= source.line_count(); ++number) {
        const std::string& line = source.line(number);
        // Only a ';' in the first column starts a comment, and a line of blanks is not empty: it
        // ends in the "expected a row" error.
        if (line.empty() || line[0] == ';') {
            continue;
        }
        // The header must be the whole line; "[text]" followed by a blank is not recognised.
        Layer* opened = line == "[text]" ? &text : line == "[attributes]" ? &attributes : nullptr;
        if (opened) {
            if (opened->header_line != 0) {
                source.fail(number, std::string("second ") + opened->name + " layer");
            }
            opened->header_line = number;
            current = opened;
        } else if (line[0] != '|') {
            source.fail(number, "expected a row between '|' marks, [text] or [attributes]");
        } else if (!current) {
            source.fail(number, "row before the [text] or [attributes] header");
        } else {
            current->row_lines.push_back(number);
        }
    }
    // compile_end_screen indexes both row lists from 0 to 24 without a check of its own and relies
    // on this loop for it.
    for (const Layer* layer : {&text, &attributes}) {
        if (layer->header_line == 0) {
            source.fail(source.line_count(), std::string("no ") + layer->name + " layer");
        }
        if (layer->row_lines.size() != screen_rows) {
            source.fail(layer->header_line, std::string(layer->name) + " layer has " +
                                                std::to_string(layer->row_lines.size()) +
                                                " rows, expected 25");
        }
    }
}

}  // namespace

void compile_end_screen(const SourceFile& source, CppWriter& out) {
    Layer text{"[text]", 0, {}};
    Layer attributes{"[attributes]", 0, {}};
    sort_lines(source, text, attributes);
    std::vector<std::uint8_t> screen(screen_rows * screen_columns * 2, 0);
    for (int row = 0; row < screen_rows; ++row) {
        // Both layers write into the same 160 bytes of the row; the last row starts at 24 * 160 =
        // 3840 and ends at 3999.
        std::uint8_t* cells = &screen[row * screen_columns * 2];
        read_characters(source, text.row_lines[row], cells);
        read_attributes(source, attributes.row_lines[row], cells);
    }
    out.bytes("EndScreen", screen);
}

}  // namespace assetc
