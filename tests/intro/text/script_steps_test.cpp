// The script interpreter as the tick runs it over the stored TextScript: what each kind of byte
// does, the 100-tick pauses, the restart at the second byte, and the corrections that take
// themselves back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "door/hardware.h"
#include "intro/assets/assets.h"
#include "intro/control/on_tick.h"
#include "intro/text/page.h"
#include "intro/text/script.h"
#include "tools/test_machine.h"

namespace {

using testing_support::TestMachine;

// Runs the stored script through the timer vector: the fixture installs on_tick, start_at()
// chooses the next byte to run, and tick() moves the machine on by one timer tick. The tests then
// read the script state and the page's cells, both globals, so a test calls start_at() before its
// first tick. Positions are searched for in the script, and a byte that is not found gives
// text_script_size. The erase passes are not part of the tick here; a test calls erase_step()
// itself.
int first_index_of(std::uint8_t byte, int from = 0) {
    const auto* at =
        std::find(intro::TextScript + from, intro::TextScript + intro::text_script_size, byte);
    return static_cast<int>(at - intro::TextScript);
}

bool page_is_blank() {
    return std::all_of(std::begin(intro::text_page.cells), std::end(intro::text_page.cells),
                       [](std::uint8_t cell) { return cell == intro::blank; });
}

// Returns a reference, so a test can also plant a code in the page. The column is not checked: one
// past the last reaches into the next row.
std::uint8_t& cell(int col, int row) {
    return intro::text_page.cells[row * intro::page_columns + col];
}

class ScriptSteps : public testing::Test {
  protected:
    void SetUp() override {
        intro::fill_page_with_blanks();
        intro::previous_tick_handler = &pc::Machine::bios_user_tick;
        intro::hw::dos_set_vector(intro::hw::vector_user_tick, intro::on_tick);
    }
    // Clears the pause and the erase as well, since either would keep the next tick from running
    // the byte at script_pos.
    void start_at(int script_pos, std::int16_t col = 0, std::int16_t row = 0) {
        intro::script_state = {.cursor_col = col,
                               .cursor_row = row,
                               .script_pos = static_cast<std::uint16_t>(script_pos),
                               .pause_ticks = 0,
                               .erasing = 0};
    }
    // In front of :: the name pc is the namespace, before a dot it is the member. ticks_ counts
    // from the machine's start and is not reset by start_at(), because the machine's time only
    // moves forward.
    void tick() { pc.machine.advance_to(pc::tick_time(++ticks_)); }
    // The tick on which script_pos next changes, counted from now.
    int ticks_until_next_byte() {
        const std::uint16_t pos = intro::script_state.script_pos;
        // 1 means the very next tick ran a byte. The result -1 means the script stood still for
        // 1000 ticks, and that time has then really passed on the machine.
        for (int n = 1; n <= 1000; ++n) {
            tick();
            if (intro::script_state.script_pos != pos) {
                return n;
            }
        }
        return -1;
    }

    TestMachine pc{{.fm_chip_present = false, .time_of_day = 0}};
    std::int64_t ticks_ = 0;
};

TEST_F(ScriptSteps, EachKindOfByteMovesTheCursorAsItShould) {
    struct Case {
        const char* what;
        int index;
        std::int16_t col, row;
        std::int16_t col_after, row_after;
        std::uint16_t pause_after, erasing_after;
    };
    const int character = 2;  // the first letter of page 1
    const int newline = first_index_of(intro::NEWLINE);
    // The search starts at 2 to get past the ERASE and PAUSE that open the script.
    const int pause = first_index_of(intro::PAUSE, 2);
    const int erase = first_index_of(intro::ERASE, 2);
    const Case cases[] = {
        {"a character", character, 5, 2, 6, 2, 0, 0},
        {"a character in column 39", character, 39, 4, 40, 4, 0, 0},  // no wrap
        {"NEWLINE", newline, 17, 1, 0, 2, 0, 0},
        {"NEWLINE after column 39", newline, 40, 1, 0, 2, 0, 0},
        {"NEWLINE in row 4", newline, 3, 4, 0, 5, 0, 0},  // no scroll
        {"PAUSE", pause, 9, 3, 9, 3, 100, 0},
        {"ERASE", erase, 9, 3, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        intro::fill_page_with_blanks();
        start_at(c.index, c.col, c.row);
        tick();
        const intro::ScriptState& s = intro::script_state;
        EXPECT_EQ(s.cursor_col, c.col_after) << c.what;
        EXPECT_EQ(s.cursor_row, c.row_after) << c.what;
        EXPECT_EQ(s.pause_ticks, c.pause_after) << c.what;
        EXPECT_EQ(s.erasing, c.erasing_after) << c.what;
        EXPECT_EQ(s.script_pos, c.index + 1) << c.what;
        // The count shows that the character changed its own cell and no other.
        if (c.index == character) {
            EXPECT_EQ(cell(c.col, c.row), intro::TextScript[character]) << c.what;
            EXPECT_EQ(std::count(std::begin(intro::text_page.cells),
                                 std::end(intro::text_page.cells), intro::blank),
                      intro::page_cells - 1)
                << c.what;
        } else {
            EXPECT_TRUE(page_is_blank()) << c.what << " changes no cell";
        }
    }
}

TEST_F(ScriptSteps, APauseHoldsTheScriptFor100Ticks) {
    start_at(1);  // the PAUSE after the first ERASE
    ASSERT_EQ(intro::TextScript[1], intro::PAUSE);
    EXPECT_EQ(ticks_until_next_byte(), 1);  // tick T runs the PAUSE
    // The PAUSE sets 100 in tick T, the next 100 ticks count it down, and the following byte runs
    // in T + 101.
    EXPECT_EQ(ticks_until_next_byte(), 101);
}

TEST_F(ScriptSteps, RestartGoesOnAtTheSecondByteAfterItsPause) {
    const int restart = first_index_of(intro::RESTART);
    ASSERT_LT(restart, intro::text_script_size);
    start_at(restart, 12, 3);
    // A mark on the page: it would be gone if the restart cleared the cells.
    cell(4, 1) = 'k';
    tick();
    // A reference, so the checks after further ticks see the new state.
    const intro::ScriptState& s = intro::script_state;
    EXPECT_EQ(s.script_pos, 1);
    EXPECT_EQ(s.pause_ticks, 100);
    EXPECT_EQ(s.cursor_col, 0);
    EXPECT_EQ(s.cursor_row, 0);
    EXPECT_EQ(s.erasing, 0) << "the first byte, ERASE, is not run again";
    EXPECT_EQ(cell(4, 1), 'k') << "the page is left as it is";
    // The restart's own pause is followed by the PAUSE at index 1: with the restart in tick T,
    // that PAUSE runs in T + 101 and the first letter only in T + 202.
    EXPECT_EQ(ticks_until_next_byte(), 101);
    EXPECT_EQ(s.script_pos, 2);
    EXPECT_EQ(s.pause_ticks, 100) << "index 1 is the PAUSE";
    EXPECT_EQ(s.erasing, 0);
}

TEST_F(ScriptSteps, TheFirstTickErasesTheBlankPageInOnePass) {
    start_at(0);
    tick();
    EXPECT_EQ(intro::script_state.erasing, 1);
    EXPECT_TRUE(page_is_blank()) << "ERASE itself changes no cell";
    // The tick does not erase by itself, so without a call to erase_step() the script waits
    // through all 1000 ticks.
    EXPECT_EQ(ticks_until_next_byte(), -1) << "nothing runs while the erase is under way";
    // The page is blank already, so this first pass finds nothing to change and ends the erase.
    intro::erase_step();
    EXPECT_EQ(intro::script_state.erasing, 0);
    EXPECT_EQ(ticks_until_next_byte(), 1);
    EXPECT_EQ(intro::script_state.pause_ticks, 100) << "the PAUSE at index 1";
}

TEST_F(ScriptSteps, EveryCorrectionInTheScriptTakesItselfBack) {
    // Each run of n BACKSPACE follows the n characters it takes back; typed from column 10 on a
    // blank row, the row is blank again and the cursor back in column 10 afterwards.
    int runs = 0;
    std::vector<int> lengths;
    for (int i = 0; i < intro::text_script_size; ++i) {
        // Takes only the first BACKSPACE of a run. The script begins with ERASE, so at index 0 the
        // first condition is already true and the byte before the script is not read.
        if (intro::TextScript[i] != intro::BACKSPACE ||
            intro::TextScript[i - 1] == intro::BACKSPACE) {
            continue;
        }
        int n = 0;
        while (intro::TextScript[i + n] == intro::BACKSPACE) {
            ++n;
        }
        intro::fill_page_with_blanks();
        // Starts n bytes before the run. For a pair at 50 and 51 that is 48: two ticks type into
        // columns 10 and 11, two more take them back.
        start_at(i - n, 10, 2);
        for (int k = 0; k < n; ++k) {
            tick();
        }
        // Checked before the BACKSPACEs run: a script that typed nothing would also end with a
        // blank page.
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(cell(10 + k, 2), intro::TextScript[i - n + k]) << "typed before index " << i;
        }
        for (int k = 0; k < n; ++k) {
            tick();
        }
        EXPECT_TRUE(page_is_blank()) << "after the correction at index " << i;
        EXPECT_EQ(intro::script_state.cursor_col, 10) << "after the correction at index " << i;
        EXPECT_EQ(intro::script_state.cursor_row, 2);
        ++runs;
        lengths.push_back(n);
    }
    // Without a run in the script the loop would check nothing and still pass.
    EXPECT_GT(runs, 0);
    // A single BACKSPACE does not show that several in a row work, so at least one run of exactly
    // two is required.
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), 2), lengths.end())
        << "a pair is among them";
}

}  // namespace
