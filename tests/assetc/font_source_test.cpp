// The font compiler: how glyph art becomes span items, and which sources it turns away.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assetc/compilers.h"
#include "assetc/font_spans.h"
#include "tools/compile_error.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int lines_per_glyph = 14;  // header, 12 rows, blank line

int header_line(int code) {
    return code * lines_per_glyph + 1;
}
int row_line(int code, int row) {
    return header_line(code) + 1 + row;
}
// Lines run from 1 to the size of the list; the reference lets a test overwrite one in place.
std::string& at(Lines& lines, int line) {
    return lines[line - 1];
}

// 128 empty glyphs, laid out as in assets/font.txt.
Lines valid_source() {
    Lines lines;
    for (int code = 0; code < 128; ++code) {
        char header[16];
        std::snprintf(header, sizeof header, "glyph %02X", code);
        lines.emplace_back(header);
        lines.insert(lines.end(), 12, "........");
        lines.emplace_back("");
    }
    return lines;
}

// Overwrites a glyph from its top row down and leaves the rows not given as they were. More than
// 12 rows would run on into the blank line and the next glyph.
void draw(Lines& lines, int code, const Lines& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        at(lines, row_line(code, static_cast<int>(row))) = rows[row];
    }
}

void compile(const Lines& lines) {
    const assetc::SourceFile source("font.txt", lines);
    assetc::CppWriter out("intro/assets/assets.h", "intro");
    assetc::compile_font(source, out);
}

// Packs art into one byte per row, the leftmost pixel in the top bit: "##.##..." becomes D8h. Rows
// beyond the art stay 0. Each art row must have eight characters, since columns 0 to 7 are all
// read.
assetc::GlyphRows rows_of(const Lines& art) {
    assetc::GlyphRows rows{};
    for (std::size_t row = 0; row < art.size(); ++row) {
        for (int column = 0; column < 8; ++column) {
            if (art[row][column] == '#') {
                rows[row] |= static_cast<std::uint8_t>(0x80 >> column);
            }
        }
    }
    return rows;
}

}  // namespace

// An image starts with the item count as a low-byte-first word, two items for each run of pixels.
// Each run then gives a word of bytes to skip, a word with its length, and its pixels. The skip
// counts from just past the previous run, so ten empty rows before the first run make 10 * 320 =
// 3200, stored as 80h 0Ch.
TEST(FontSpans, ItemsMoveThroughRowsOf320Bytes) {
    const struct {
        const char* name;
        Lines art;
        std::vector<std::uint8_t> image;
    } cases[] = {
        {"empty", {}, {0, 0}},
        {"two runs in a row", {"##.##..."}, {4, 0, 0, 0, 2, 0, 1, 1, 1, 0, 2, 0, 1, 1}},
        // From just past column 4 of row 0 to column 1 of row 1: 320 - 4 + 1 = 317 bytes.
        {"next row", {"..##....", ".#......"}, {4, 0, 2, 0, 2, 0, 1, 1, 0x3D, 0x01, 1, 0, 1}},
        {"full row far down",
         {"", "", "", "", "", "", "", "", "", "", "########"},
         {2, 0, 0x80, 0x0C, 8, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& test : cases) {
        Lines art = test.art;
        for (std::string& row : art) {
            // Pads the shorthand "" to eight dots, which rows_of needs.
            row.resize(8, '.');
        }
        std::vector<std::uint8_t> image;
        assetc::append_span_image(assetc::spans_of(rows_of(art)), 1, image);
        EXPECT_EQ(image, test.image) << test.name;
    }
}

// Six rows of four runs make 6 * 4 * 2 = 48 items, the most a glyph may have, and a first pixel in
// row 10 needs a skip of exactly 3200 bytes, the longest allowed. The full cell has one run per
// row and so only 24 items.
TEST(FontSource, AcceptsGlyphsAtTheLimits) {
    const struct {
        const char* name;
        Lines rows;
    } cases[] = {
        {"48 items", Lines(6, "#.#.#.#.")},
        {"a skip of ten rows", {"", "", "", "", "", "", "", "", "", "", "#......."}},
        {"a full cell", Lines(12, "########")},
    };
    for (const auto& test : cases) {
        Lines lines = valid_source();
        Lines rows = test.rows;
        for (std::string& row : rows) {
            row.resize(8, '.');
        }
        draw(lines, 0x41, rows);
        EXPECT_NO_THROW(compile(lines)) << test.name;
    }
}

TEST(FontSource, RejectsMalformedSourcesWithFileAndLine) {
    // Lines are counted from 1 here, as the error names them.
    const auto edit = [](const char* what, void (*change)(Lines&), int line, const char* reason) {
        return testing_support::SourceEdit{what, change, static_cast<std::size_t>(line - 1),
                                           reason};
    };
    // Faults inside a row are named at that row; a wrong number of rows, too many items or too
    // long a gap are named at the glyph's header.
    const testing_support::SourceEdit cases[] = {
        edit(
            "narrow row", [](Lines& s) { at(s, row_line(0x41, 3)) = "#######"; }, row_line(0x41, 3),
            "row is 7 pixels wide, needs 8"),
        edit(
            "wide row", [](Lines& s) { at(s, row_line(0x41, 3)) = "#########"; }, row_line(0x41, 3),
            "row is 9 pixels wide, needs 8"),
        edit(
            "unknown character", [](Lines& s) { at(s, row_line(0x41, 0)) = "##x#...."; },
            row_line(0x41, 0), "unknown character 'x'"),
        edit(
            "tab in the art", [](Lines& s) { at(s, row_line(0x41, 0)) = "\t......."; },
            row_line(0x41, 0), "unknown character byte 09h"),
        edit(
            "row missing", [](Lines& s) { s.erase(s.begin() + row_line(0x41, 11) - 1); },
            header_line(0x41), "glyph 41h has 11 rows, needs 12"),
        edit(
            "row too many", [](Lines& s) { s.insert(s.begin() + row_line(0x41, 11), "........"); },
            header_line(0x41), "glyph 41h has 13 rows, needs 12"),
        edit(
            "blank line in the art", [](Lines& s) { at(s, row_line(0x41, 5)) = ""; },
            header_line(0x41), "glyph 41h has 5 rows, needs 12"),
        edit(
            "code missing",
            [](Lines& s) {
                s.erase(s.begin() + header_line(0x41) - 1, s.begin() + header_line(0x42) - 1);
            },
            header_line(0x41), "glyph 41h is missing before 42h"),
        edit(
            "last code missing", [](Lines& s) { s.resize(header_line(0x7F) - 1); },
            header_line(0x7F) - 1, "glyph 7Fh is missing at the end"),
        edit(
            "code repeated", [](Lines& s) { at(s, header_line(0x42)) = "glyph 41 A again"; },
            header_line(0x42), "glyph 41h is defined again (first at line 911)"),
        edit(
            "header without a hex code", [](Lines& s) { at(s, header_line(0x41)) = "glyph 4G"; },
            header_line(0x41), "glyph header needs a two-digit hex code"),
        edit(
            "code past 7Fh", [](Lines& s) { at(s, header_line(0x7F)) = "glyph 80 extra"; },
            header_line(0x7F), "code 80h is outside 00h..7Fh"),
        edit(
            "stray text", [](Lines& s) { s.insert(s.begin(), "font"); }, 1,
            "expected a glyph header"),
        edit(
            "too many items", [](Lines& s) { draw(s, 0x41, Lines(12, "#.#.#.#.")); },
            header_line(0x41), "glyph needs 96 span items, at most 48"),
        edit(
            "gap too long", [](Lines& s) { at(s, row_line(0x41, 11)) = "#......."; },
            header_line(0x41), "glyph skips 3520 bytes between runs, at most 3200"),
    };
    testing_support::expect_rejections(assetc::compile_font, "font.txt", valid_source(), cases);
}
