// The typed message: the text page, the script's state, and the interpreter that executes one
// script byte per tick.
#pragma once

#include <cstdint>

#include "intro/text/script_commands.h"

namespace intro {

inline constexpr int page_columns = 40;
inline constexpr int page_rows = 5;
inline constexpr int page_cells = page_columns * page_rows;
inline constexpr std::uint8_t blank = 0x20;

// 5 rows of 40 character codes, row after row.
struct TextPage {
    std::uint8_t cells[page_cells];
};

struct ScriptState {
    std::int16_t cursor_col;    // column of the cell that the next character goes to
    std::int16_t cursor_row;    // its row
    std::uint16_t script_pos;   // index of the next script byte
    std::uint16_t pause_ticks;  // ticks of pause still to wait
    std::uint16_t erasing;      // 1 while the erase effect runs
};

// Shared by the tick (typing) and the frame loop (erase, drawing); `erasing` hands the page
// from one writer to the other.
extern TextPage text_page;
extern ScriptState script_state;

// Executes the script byte at script_pos and moves script_pos on. Tick context only.
void step_script();
// All 200 cells blank, as start-up leaves the page.
void fill_page_with_blanks();

}  // namespace intro
