// Plays a page through the interpreter's rules for characters, BACKSPACE and NEWLINE and checks
// what the interpreter itself never does: bounds, corrections and the length of the erase.
#include <algorithm>
#include <array>
#include <string>

#include "script_pages.h"

namespace assetc::script {

namespace {

constexpr int columns = 40;
constexpr int rows = 5;
constexpr int visible_columns = 38;  // cells of columns 38 and 39 wrap past the screen's edge
constexpr int min_rows = 3;
constexpr int longest_correction = 7;
constexpr int min_erase_calls = 87;
constexpr int max_erase_calls = 90;
constexpr std::uint8_t blank = 0x20;

// The erase moves every cell one code toward the blank per call and needs one more call that
// changes nothing, so the highest code left on the page decides how long it lasts.
int erase_calls(const std::array<std::uint8_t, columns * rows>& cells) {
    return *std::max_element(cells.begin(), cells.end()) - blank + 1;
}

}  // namespace

void check_page(const SourceFile& source, const Page& page) {
    const auto fail = [&](int line, const std::string& reason) {
        source.fail(line, "page " + std::to_string(page.number) + ": " + reason);
    };
    std::array<std::uint8_t, columns * rows> cells;
    cells.fill(blank);
    int col = 0;
    int row = 0;
    int rows_filled = 0;
    int backspaces_in_a_row = 0;
    for (std::size_t i = 0; i < page.bytes.size(); ++i) {
        const std::uint8_t byte = page.bytes[i];
        const int line = page.lines[i];
        if (byte == backspace) {
            if (col == 0) {
                fail(line, "backspace in column 0");
            }
            if (++backspaces_in_a_row > longest_correction) {
                fail(line, "a correction takes back more than 7 characters");
            }
            cells[row * columns + col] = blank;
            --col;
            cells[row * columns + col] = blank;
            continue;
        }
        backspaces_in_a_row = 0;
        if (byte == newline) {
            ++row;
            col = 0;
            if (row >= rows) {
                fail(line, "more than 5 rows");
            }
            continue;
        }
        if (col >= visible_columns) {
            fail(line, "line longer than 38 columns");
        }
        cells[row * columns + col] = byte;
        ++col;
        rows_filled = std::max(rows_filled, row + 1);
    }
    if (rows_filled < min_rows) {
        fail(page.marker_line, "fills " + std::to_string(rows_filled) + " rows, needs 3 to 5");
    }
    const int calls = erase_calls(cells);
    if (calls < min_erase_calls || calls > max_erase_calls) {
        fail(page.marker_line, "erase takes " + std::to_string(calls) +
                                   " calls, needs 87 to 90: leave a v, w, x or y on the page");
    }
}

}  // namespace assetc::script
