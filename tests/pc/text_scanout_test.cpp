// Text mode's scan-out dot for dot against a plain model of what a VGA shows: font lines, the
// ninth dot for C0h..DFh only, the cursor, the attribute's colours and blink, the preset row
// scan. The scan-out copies lines that repeat, so the rows hold such characters too.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pc/scanout.h"
#include "pc/vga_rom_font.h"

namespace {

struct Cursor {
    bool shown;
    int cell;
    std::uint8_t start, end;
};

struct Case {
    const char* name;
    std::uint8_t preset_row_scan;
    Cursor cursor;
    bool blinking_characters_on;
};

std::uint32_t expected_pixel(const pc::Picture& p, int x, int y) {
    const int scan = p.preset_row_scan + y;
    const int line = scan % pc::text_cell_height;
    const int cell = scan / pc::text_cell_height * pc::text_columns + x / pc::text_cell_width;
    const int dot = x % pc::text_cell_width;
    const std::uint8_t character = p.cells[cell * 2];
    const std::uint8_t attribute = p.cells[cell * 2 + 1];
    const std::uint8_t font_line = pc::VgaRomFont[character * pc::vga_font_height + line];
    bool lit = dot < 8 ? ((font_line >> (7 - dot)) & 1) != 0
                       : character >= 0xC0 && character <= 0xDF && (font_line & 1) != 0;
    if (p.cursor_shown && cell == p.cursor_cell && line >= p.cursor_start_line &&
        line <= p.cursor_end_line) {
        lit = true;
    }
    const pc::Rgb6 background = p.text_colours[(attribute >> 4) & 7];
    const pc::Rgb6 foreground = (attribute & 0x80) != 0 && !p.blinking_characters_on
                                    ? background
                                    : p.text_colours[attribute & 15];
    return pc::xrgb(lit ? foreground : background);
}

pc::Picture picture_for(const Case& c) {
    std::mt19937 random(11);
    pc::Picture p;
    p.kind = pc::Picture::Kind::text;
    for (int i = 0; i < 16; ++i) {
        p.text_colours[i] = {static_cast<std::uint8_t>(random() % 64),
                             static_cast<std::uint8_t>(random() % 64),
                             static_cast<std::uint8_t>(random() % 64)};
    }
    constexpr std::uint8_t repeating[] = {0x20, 0x00, 0xDB, 0xDC, 0xDD, 0xB0, 0xB2, 0xC4};
    for (int row = 0; row < pc::text_rows_fetched; ++row) {
        // Every third row shows one character whose lines repeat (row 3 a blank one); the
        // others anything.
        const std::uint8_t same =
            repeating[static_cast<std::size_t>(row / 3) % std::size(repeating)];
        for (int column = 0; column < pc::text_columns; ++column) {
            const int cell = row * pc::text_columns + column;
            p.cells[cell * 2] = row % 3 == 0 ? same : static_cast<std::uint8_t>(random());
            p.cells[cell * 2 + 1] = static_cast<std::uint8_t>(random());
        }
    }
    p.preset_row_scan = c.preset_row_scan;
    p.cursor_shown = c.cursor.shown;
    p.cursor_cell = c.cursor.cell;
    p.cursor_start_line = c.cursor.start;
    p.cursor_end_line = c.cursor.end;
    p.blinking_characters_on = c.blinking_characters_on;
    return p;
}

class TextScanOut : public testing::TestWithParam<Case> {};

TEST_P(TextScanOut, MatchesTheVgaDotForDot) {
    const pc::Picture picture = picture_for(GetParam());
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pc::text_width) * pc::text_height);
    pc::render_xrgb(picture, out);
    for (int y = 0; y < pc::text_height; ++y) {
        for (int x = 0; x < pc::text_width; ++x) {
            ASSERT_EQ(out[static_cast<std::size_t>(y) * pc::text_width + x],
                      expected_pixel(picture, x, y))
                << "at (" << x << ", " << y << ")";
        }
    }
}

// Cells: 0 the top left, 3 * 80 + 5 in a row of one repeating character, 25 * 80 + 7 in the
// row that only a preset row scan brings in.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextScanOut,
    testing::Values(Case{"plain", 0, {false, 0, 0, 0}, true},
                    Case{"blinking_off", 0, {false, 0, 0, 0}, false},
                    Case{"underline_cursor", 0, {true, 3 * 80 + 5, 14, 15}, true},
                    Case{"block_cursor_top_left", 0, {true, 0, 0, 15}, true},
                    Case{"cursor_start_after_end", 0, {true, 3 * 80 + 5, 9, 4}, true},
                    Case{"cursor_lines_past_the_cell", 0, {true, 3 * 80 + 5, 12, 31}, true},
                    Case{"cursor_off_screen", 0, {true, 30 * 80, 0, 15}, true},
                    Case{"row_scan_5", 5, {true, 25 * 80 + 7, 2, 6}, true},
                    Case{"row_scan_15", 15, {true, 3 * 80 + 5, 0, 15}, false}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
