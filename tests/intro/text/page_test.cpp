// The text page on the compose buffer: which codes are drawn, how many passes the erase takes
// and what each shows on the way, and where and when the cursor stands.
#include <gtest/gtest.h>

#include <span>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "intro/control/on_tick.h"
#include "intro/screen/screen.h"
#include "intro/text/page.h"
#include "intro/text/script.h"
#include "tools/same_elements.h"
#include "tools/test_machine.h"

namespace {

using testing_support::TestMachine;
using Pixel = std::pair<int, int>;  // x, y

// Puts codes into the page's cells or values into the script state, calls draw_page, erase_step or
// draw_cursor directly with no timer tick, and reads the result from the compose buffer or the
// cells. The page, the script state, the tick phase and the compose buffer are globals, so the
// fixture resets them before each test, and loops over cases reset what the case before left
// behind. Text is drawn in colour 1, so a background of any other value lets the tests pick out
// its pixels.
constexpr std::uint8_t background = 0x55;

class Page : public testing::Test {
  protected:
    void SetUp() override {
        // Has to come first: pixels() looks the buffer up through compose_buffer each time.
        intro::compose_buffer = pc.make_buffer();
        std::memset(pixels(), background, intro::screen_bytes);
        intro::fill_page_with_blanks();
        intro::script_state = {};
        intro::tick_phase = 0;
    }
    std::uint8_t* pixels() { return pc.pixels(intro::compose_buffer); }
    // Turns offsets back into positions: offset 7356 is 22 * 320 + 316, so (316, 22).
    std::set<Pixel> colour_1_pixels() {
        std::set<Pixel> found;
        for (int i = 0; i < intro::screen_bytes; ++i) {
            if (pixels()[i] == 1) {
                found.insert({i % 320, i / 320});
            }
        }
        return found;
    }

    TestMachine pc{{.fm_chip_present = false, .time_of_day = 0}};
};

TEST_F(Page, CodesBelow80hButTheBlankAreDrawnWithTheirOwnGlyph) {
    struct Case {
        std::uint8_t code;
        bool visible;
    };
    const Case cases[] = {
        {0x00, false}, {0x01, true}, {0x09, true},  {0x0A, true},  {0x1F, true},  {0x20, false},
        {0x41, true},  {0x7F, true}, {0x80, false}, {0x9C, false}, {0xFF, false},
    };
    // Receives what the page should look like: background alone for a hidden code, one glyph from
    // draw_glyph for a visible one.
    const intro::ScreenBuffer reference = pc.make_buffer();
    for (const Case& c : cases) {
        std::memset(pixels(), background, intro::screen_bytes);
        std::memset(pc.pixels(reference), background, intro::screen_bytes);
        // The cases all use this one cell and the others stay blank, so no case leaves a code
        // behind for the next.
        intro::text_page.cells[2 * intro::page_columns + 5] = c.code;  // column 5, row 2
        intro::draw_page();
        if (c.visible) {
            intro::draw_glyph(12 + 8 * 5, 12 + 12 * 2, reference, c.code);
        }
        EXPECT_TRUE(
            testing_support::same_elements(std::span(pc.pixels(reference), intro::screen_bytes),
                                           std::span(pixels(), intro::screen_bytes)))
            << "code " << int(c.code);
        // Two empty buffers would also compare equal, so this makes sure a visible code really
        // leaves pixels.
        const std::set<Pixel> drawn = colour_1_pixels();
        EXPECT_EQ(!drawn.empty(), c.visible) << "code " << int(c.code);
        // The cell is 8 by 12 pixels and starts at x = 12 + 8 * 5 = 52 and y = 12 + 12 * 2 = 36.
        for (const auto& [x, y] : drawn) {
            EXPECT_TRUE(x >= 52 && x < 60 && y >= 36 && y < 48)
                << "code " << int(c.code) << " outside its cell at " << x << "," << y;
        }
    }
}

// Each pass moves a cell one code towards the blank, 20h, and the pass that finds nothing to
// change ends the erase. "A" goes down from 41h in 33 passes, and the 34th ends it. Codes from 80h
// on go up, past FFh to 00h and on to 20h: 80h needs 128 + 32 = 160 passes, and one more. All
// cells move in the same pass, so a mixed page takes as long as its slowest cell.
TEST_F(Page, EraseTakesOnePassPerCodeToTheBlankAndOneMore) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> codes;  // from cell 0 on
        int calls;                        // until erasing is 0
    };
    const Case cases[] = {
        {"a blank page", {}, 1}, {"A", {0x41}, 34},
        {"!", {0x21}, 2},        {"00h", {0x00}, 33},
        {"1Fh", {0x1F}, 2},      {"80h", {0x80}, 161},
        {"FFh", {0xFF}, 34},     {"~", {0x7E}, 95},
        {"7Fh", {0x7F}, 96},     {"A, 80h and y", {0x41, 0x80, 0x79}, 161},
    };
    for (const Case& c : cases) {
        intro::fill_page_with_blanks();
        std::copy(c.codes.begin(), c.codes.end(), intro::text_page.cells);
        int calls = 0;
        intro::script_state.erasing = 1;
        // The limit turns an erase that never ends into a failed count instead of a hanging test.
        while (intro::script_state.erasing == 1 && calls < 1000) {
            intro::erase_step();
            ++calls;
        }
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(std::count(std::begin(intro::text_page.cells), std::end(intro::text_page.cells),
                             intro::blank),
                  intro::page_cells)
            << c.what;
    }
}

TEST_F(Page, ErasedCellsRunThroughTheCodesOnTheWay) {
    // The code after each pass, and whether the page then shows it.
    struct Case {
        std::uint8_t start;
        int pass;
        std::uint8_t code;
        bool visible;
    };
    const Case cases[] = {
        {0x41, 1, 0x40, true},    {0x41, 2, 0x3F, true},   {0x41, 32, 0x21, true},
        {0x41, 33, 0x20, false},  {0x00, 1, 0x01, true},   {0x00, 31, 0x1F, true},
        {0x00, 32, 0x20, false},  {0x80, 1, 0x81, false},  {0x80, 127, 0xFF, false},
        {0x80, 128, 0x00, false}, {0x80, 129, 0x01, true}, {0x80, 159, 0x1F, true},
        {0x80, 160, 0x20, false},
    };
    for (const Case& c : cases) {
        intro::fill_page_with_blanks();
        intro::text_page.cells[0] = c.start;
        intro::script_state.erasing = 1;
        for (int i = 0; i < c.pass; ++i) {
            intro::erase_step();
            // Holds even for the pass that reaches the blank; erasing only drops to 0 in the pass
            // after it.
            EXPECT_EQ(intro::script_state.erasing, 1) << "a pass that changed a cell";
        }
        EXPECT_EQ(intro::text_page.cells[0], c.code)
            << "code " << int(c.start) << " after " << c.pass << " passes";
        // The buffer still holds the glyph of the case before, which would make a hidden code look
        // visible.
        std::memset(pixels(), background, intro::screen_bytes);
        intro::draw_page();
        EXPECT_EQ(!colour_1_pixels().empty(), c.visible)
            << "code " << int(c.start) << " after " << c.pass << " passes";
    }
}

// The 8 pixels of an underscore whose cell starts at (x, y), wrapped as the blitter wraps.
std::set<Pixel> underline(int x, int y) {
    std::set<Pixel> line;
    for (int i = 0; i < 8; ++i) {
        // Row 10 of the cell as a byte offset. For (316, 12) it starts at 22 * 320 + 316 = 7356;
        // the fifth pixel, 7360, is already (0, 23).
        const int offset = (y + 10) * 320 + x + i;
        line.insert({offset % 320, offset / 320});
    }
    return line;
}

// The cursor shows in phases with the bit of value 8 set: 8 to 15, 24 and 255, but not 0, 7 or 16.
// An erase or a pause under way hides it in a phase that would show it.
TEST_F(Page, CursorShowsOnlyWhileTypingInTheOnHalfOfItsBlink) {
    struct Case {
        std::uint16_t erasing, pause;
        std::uint16_t phase;
        bool shown;
    };
    const Case cases[] = {
        {0, 0, 8, true},  {0, 0, 15, true},    {0, 0, 7, false},  {0, 0, 16, false},
        {0, 0, 24, true}, {0, 0, 255, true},   {0, 0, 0, false},  {1, 0, 8, false},
        {0, 1, 8, false}, {0, 100, 15, false}, {1, 40, 8, false},
    };
    for (const Case& c : cases) {
        std::memset(pixels(), background, intro::screen_bytes);
        // Column 3, row 1 puts the cell at x = 12 + 8 * 3 = 36 and y = 12 + 12 = 24.
        intro::script_state = {.cursor_col = 3,
                               .cursor_row = 1,
                               .script_pos = 0,
                               .pause_ticks = c.pause,
                               .erasing = c.erasing};
        intro::tick_phase = c.phase;
        intro::draw_cursor();
        EXPECT_EQ(colour_1_pixels(), c.shown ? underline(36, 24) : std::set<Pixel>{})
            << "erasing " << c.erasing << ", pause " << c.pause << ", phase " << c.phase;
    }
}

TEST_F(Page, CursorStandsInRow10OfTheNextCellAndWrapsPastTheRightEdge) {
    struct Case {
        std::int16_t col, row;
        std::set<Pixel> expected;
    };
    // Column 38 starts at x = 12 + 8 * 38 = 316, so 4 pixels fit into the row. The set is written
    // out pixel by pixel, which checks the wrap without relying on underline().
    std::set<Pixel> column_38;
    for (int x = 316; x < 320; ++x) {
        column_38.insert({x, 22});
    }
    for (int x = 0; x < 4; ++x) {
        column_38.insert({x, 23});  // 4 pixels into the next row
    }
    const Case cases[] = {
        {0, 0, underline(12, 12)},
        {37, 4, underline(308, 60)},
        {38, 0, column_38},
        {0, 4, underline(12, 60)},
    };
    // A phase that shows the cursor; SetUp has left erasing and pause_ticks at 0, which it needs
    // as well.
    intro::tick_phase = 8;
    for (const Case& c : cases) {
        std::memset(pixels(), background, intro::screen_bytes);
        intro::script_state.cursor_col = c.col;
        intro::script_state.cursor_row = c.row;
        intro::draw_cursor();
        EXPECT_EQ(colour_1_pixels(), c.expected) << "column " << c.col << ", row " << c.row;
    }
}

}  // namespace
