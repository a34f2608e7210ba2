#include "intro/text/script.h"

#include "intro/assets/assets.h"

namespace intro {

TextPage text_page = {};
ScriptState script_state = {};

namespace {
std::uint8_t& cell_at_cursor() {
    return text_page.cells[script_state.cursor_row * page_columns + script_state.cursor_col];
}
}  // namespace

void fill_page_with_blanks() {
    for (std::uint8_t& cell : text_page.cells) {
        cell = blank;
    }
}

void step_script() {
    ScriptState& s = script_state;
    const std::uint8_t b = TextScript[s.script_pos];
    // Nothing checks the cursor or the position: the stored script keeps within the page.
    switch (b) {
        case PAUSE:
            s.pause_ticks = pause_length;
            break;
        case LEFT:
            --s.cursor_col;
            break;
        case RIGHT:
            ++s.cursor_col;
            break;
        case DOWN:
            ++s.cursor_row;
            break;
        case UP:
            --s.cursor_row;
            break;
        case ERASE:
            s.erasing = 1;
            s.cursor_col = 0;
            s.cursor_row = 0;
            break;
        case BACKSPACE:
            cell_at_cursor() = blank;
            --s.cursor_col;
            cell_at_cursor() = blank;
            break;
        case NEWLINE:
            ++s.cursor_row;
            s.cursor_col = 0;
            break;
        case RESTART:
            // The increment below makes the next byte the script's second: the first byte
            // runs only once, on the program's first tick.
            s.pause_ticks = pause_length;
            s.cursor_col = 0;
            s.cursor_row = 0;
            s.script_pos = 0;
            break;
        default:
            cell_at_cursor() = b;  // any other byte, 80h..FFh included, is typed as it is
            ++s.cursor_col;
            break;
    }
    ++s.script_pos;
}

}  // namespace intro
