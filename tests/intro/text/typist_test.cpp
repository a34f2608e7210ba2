// The cursor moves LEFT, RIGHT, UP and DOWN, which the stored script never uses, through small
// fixture scripts played by the typist that the interpreter runs on the tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "intro/text/typist.h"

namespace {

using intro::DOWN;
using intro::LEFT;
using intro::NEWLINE;
using intro::RIGHT;
using intro::UP;

struct Fixture {
    const char* what;
    std::vector<std::uint8_t> script;
    std::array<const char*, 3> rows;  // the first three rows afterwards, trailing blanks cut
    std::int16_t col, row;            // the cursor afterwards
};

// A row that is all blanks comes back as "": find_last_not_of then gives npos, and npos + 1 wraps
// to 0, so substr takes no characters.
std::string row_text(const intro::TextPage& page, int row) {
    const std::string text(reinterpret_cast<const char*>(page.cells) + row * intro::page_columns,
                           intro::page_columns);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(Typist, CursorMovesPlaceTheNextCharacterAndChangeNoCell) {
    // In the LEFT case, "abc" leaves the cursor at column 3, two LEFTs bring it to 1, and X
    // replaces b and moves on to 2. The cases that leave the page end on the move itself, so no
    // character is typed with the cursor outside.
    const Fixture fixtures[] = {
        {"RIGHT skips a cell", {'a', 'b', RIGHT, 'c'}, {"ab c", "", ""}, 4, 0},
        {"LEFT goes back over a character",
         {'a', 'b', 'c', LEFT, LEFT, 'X'},
         {"aXc", "", ""},
         2,
         0},
        {"DOWN keeps the column", {'a', 'b', DOWN, 'c'}, {"ab", "  c", ""}, 3, 1},
        {"UP keeps the column", {NEWLINE, NEWLINE, 'x', 'y', UP, 'z'}, {"", "  z", "xy"}, 3, 1},
        {"moves alone change nothing", {RIGHT, DOWN, DOWN, RIGHT, UP, LEFT}, {"", "", ""}, 1, 1},
        {"LEFT past column 0 is not stopped", {LEFT}, {"", "", ""}, -1, 0},
        {"UP past row 0 is not stopped", {UP, UP}, {"", "", ""}, 0, -2},
        {"RIGHT past column 39 is not wrapped",
         std::vector<std::uint8_t>(41, RIGHT),
         {"", "", ""},
         41,
         0},
        {"DOWN past row 4 is not scrolled", std::vector<std::uint8_t>(5, DOWN), {"", "", ""}, 0, 5},
    };
    for (const Fixture& f : fixtures) {
        intro::TextPage page;
        std::fill(std::begin(page.cells), std::end(page.cells), intro::blank);
        // The position starts at 7 rather than 0 so that a reset would show up as well as an
        // advance; the check after the loop expects it untouched.
        intro::ScriptState state{
            .cursor_col = 0, .cursor_row = 0, .script_pos = 7, .pause_ticks = 0, .erasing = 0};
        // Bytes go straight into type_byte, with no ticks between them, so only the typist acts on
        // the page and the state.
        for (const std::uint8_t byte : f.script) {
            intro::type_byte(page, state, byte);
        }
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(row_text(page, r), f.rows[r]) << f.what << ": row " << r;
        }
        // A fixture describes three rows only; joining the other two gives "" only if both are
        // blank.
        EXPECT_EQ(row_text(page, 3) + row_text(page, 4), "") << f.what;
        EXPECT_EQ(state.cursor_col, f.col) << f.what;
        EXPECT_EQ(state.cursor_row, f.row) << f.what;
        EXPECT_EQ(state.script_pos, 7) << f.what << ": moving on is the interpreter's";
        EXPECT_EQ(state.pause_ticks, 0) << f.what;
        EXPECT_EQ(state.erasing, 0) << f.what;
    }
}

}  // namespace
