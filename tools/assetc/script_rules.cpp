// Plays a page through the typist and checks what the interpreter itself never does: bounds,
// corrections and the length of the erase.
#include <algorithm>
#include <string>

#include "intro/text/typist.h"
#include "script_pages.h"

namespace assetc::script {

namespace {

constexpr int visible_columns = 38;  // cells of columns 38 and 39 wrap past the screen's edge
constexpr int min_rows = 3;
constexpr int longest_correction = 7;
constexpr int min_erase_calls = 87;
constexpr int max_erase_calls = 90;

// The erase moves every cell one code toward the blank per call and needs one more call that
// changes nothing, so the highest code left on the page decides how long it lasts.
int erase_calls(const intro::TextPage& page) {
    return *std::max_element(std::begin(page.cells), std::end(page.cells)) - intro::blank + 1;
}

}  // namespace

void check_page(const SourceFile& source, const Page& page) {
    const auto fail = [&](int line, const std::string& reason) {
        source.fail(line, "page " + std::to_string(page.number) + ": " + reason);
    };
    intro::TextPage shown;
    std::fill(std::begin(shown.cells), std::end(shown.cells), intro::blank);
    intro::ScriptState typist{};
    int rows_filled = 0;
    int backspaces_in_a_row = 0;
    for (std::size_t i = 0; i < page.bytes.size(); ++i) {
        const std::uint8_t byte = page.bytes[i];
        const int line = page.lines[i];
        backspaces_in_a_row = byte == intro::BACKSPACE ? backspaces_in_a_row + 1 : 0;
        if (byte == intro::BACKSPACE && typist.cursor_col == 0) {
            fail(line, "backspace in column 0");
        }
        if (backspaces_in_a_row > longest_correction) {
            fail(line, "a correction takes back more than 7 characters");
        }
        if (byte == intro::NEWLINE && typist.cursor_row + 1 >= intro::page_rows) {
            fail(line, "more than 5 rows");
        }
        const bool character = byte != intro::BACKSPACE && byte != intro::NEWLINE;
        if (character && typist.cursor_col >= visible_columns) {
            fail(line, "line longer than 38 columns");
        }
        if (character) {
            rows_filled = std::max(rows_filled, typist.cursor_row + 1);
        }
        intro::type_byte(shown, typist, byte);
    }
    if (rows_filled < min_rows) {
        fail(page.marker_line, "fills " + std::to_string(rows_filled) + " rows, needs 3 to 5");
    }
    const int calls = erase_calls(shown);
    if (calls < min_erase_calls || calls > max_erase_calls) {
        fail(page.marker_line, "erase takes " + std::to_string(calls) +
                                   " calls, needs 87 to 90: leave a v, w, x or y on the page");
    }
}

}  // namespace assetc::script
