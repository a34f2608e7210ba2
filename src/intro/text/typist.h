// The typist: the text page, the script's state, and what one script byte does to them. The
// interpreter runs it on the tick; the asset tool and the tests play pages through it.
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

// Carries out one script byte; moving script_pos past it is the caller's (RESTART sets it to 0,
// so the byte after it is the script's second). Nothing checks the cursor: a script that keeps
// within the page never needs it.
constexpr void type_byte(TextPage& page, ScriptState& state, std::uint8_t byte) {
    const auto cell = [&]() -> std::uint8_t& {
        return page.cells[state.cursor_row * page_columns + state.cursor_col];
    };
    switch (byte) {
        case PAUSE:
            state.pause_ticks = pause_length;
            break;
        case LEFT:
            --state.cursor_col;
            break;
        case RIGHT:
            ++state.cursor_col;
            break;
        case DOWN:
            ++state.cursor_row;
            break;
        case UP:
            --state.cursor_row;
            break;
        case ERASE:
            state.erasing = 1;
            state.cursor_col = 0;
            state.cursor_row = 0;
            break;
        case BACKSPACE:
            cell() = blank;
            --state.cursor_col;
            cell() = blank;
            break;
        case NEWLINE:
            ++state.cursor_row;
            state.cursor_col = 0;
            break;
        case RESTART:
            state.pause_ticks = pause_length;
            state.cursor_col = 0;
            state.cursor_row = 0;
            state.script_pos = 0;
            break;
        default:
            cell() = byte;  // any other byte, 80h..FFh included, is typed as it is
            ++state.cursor_col;
            break;
    }
}

}  // namespace intro
