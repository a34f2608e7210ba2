// Source format: "== page N ==" starts page N; each "|...|" line is one line of that page, and
// every line but the page's last ends in NEWLINE. "\b" is BACKSPACE, "\\" a backslash. Lines
// starting with '#' and blank lines are ignored.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "script_pages.h"
#include "system/number_text.h"

namespace assetc::script {

namespace {

constexpr std::uint8_t lowest_character = 0x20;
constexpr std::uint8_t highest_character = 0x79;  // 'y': anything higher makes the erase too long

// Blanks may stand before the '#'. A '#' inside page text is kept, because such a line starts with
// '|'.
bool is_ignored(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

std::optional<int> page_marker(std::string_view line) {
    constexpr std::string_view head = "== page ";
    constexpr std::string_view tail = " ==";
    if (!line.starts_with(head) || !line.ends_with(tail)) {
        return std::nullopt;
    }
    // In "== page ==" the head and tail share a blank, so the length wraps around and substr
    // returns the rest, "==", which then fails to parse as a number.
    const std::string_view digits =
        line.substr(head.size(), line.size() - head.size() - tail.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must fill the whole gap: "3x" stops early and makes the line no marker at all.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

std::string hex(unsigned char c) {
    return sys::hex_text(c, 2, sys::Letters::capital) + "h";
}

// Adds one page line; `starts_page` tells whether a NEWLINE must end the line before it.
void append_text(const SourceFile& source, int line_number, bool starts_page, Page& page) {
    const std::string_view line = source.line(line_number);
    if (line.size() < 2 || line.back() != '|') {
        source.fail(line_number, "page line must end with '|'");
    }
    // Bytes and line numbers grow together; check_page reads both with the same index.
    const auto add = [&](std::uint8_t byte) {
        page.bytes.push_back(byte);
        page.lines.push_back(line_number);
    };
    // The NEWLINE is added before a line instead of after it, so the page's last line gets none.
    // It carries the number of the line it opens, which is where an error about too many rows then
    // points.
    if (!starts_page) {
        add(intro::NEWLINE);
    }
    const std::string_view text = line.substr(1, line.size() - 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            // The escape uses up two characters, so "a\bc" becomes three bytes: a, BACKSPACE, c. A
            // backslash right before the closing mark has no partner; the '\0' stands in for it
            // and leads to the error.
            const char escaped = i + 1 < text.size() ? text[++i] : '\0';
            if (escaped == 'b') {
                add(intro::BACKSPACE);
            } else if (escaped == '\\') {
                add('\\');
            } else {
                source.fail(line_number, "unknown escape, only \\b and \\\\ are known");
            }
        } else if (c < lowest_character || c > highest_character) {
            // As c is unsigned, bytes from 80h up are above the limit too, so text outside ASCII
            // is refused at its first byte.
            source.fail(line_number, "character " + hex(c) + " outside 20h..79h");
        } else {
            add(c);
        }
    }
}

}  // namespace

std::vector<Page> read_pages(const SourceFile& source) {
    std::vector<Page> pages;
    // True from a marker until the page's first text line. Blank lines and comments in between do
    // not change it, nor do they end a page.
    bool starts_page = false;
    for (int number = 1; number <= source.line_count(); ++number) {
        const std::string& line = source.line(number);
        if (is_ignored(line)) {
            continue;
        }
        if (const auto marker = page_marker(line)) {
            const int expected = static_cast<int>(pages.size()) + 1;
            if (expected > page_count) {
                source.fail(number, "more than " + std::to_string(page_count) + " pages");
            }
            // Pages must be numbered 1, 2, 3 and so on; a repeated or skipped number fails here.
            if (*marker != expected) {
                source.fail(number, "page " + std::to_string(*marker) + " out of order, page " +
                                        std::to_string(expected) + " comes next");
            }
            Page page;
            page.number = expected;
            page.marker_line = number;
            pages.push_back(std::move(page));
            starts_page = true;
        } else if (line.front() != '|') {
            source.fail(number, "neither a page marker nor a page line");
        } else if (pages.empty()) {
            source.fail(number, "page line before the first page marker");
        } else {
            append_text(source, number, starts_page, pages.back());
            starts_page = false;
        }
    }
    // Too few pages are not an error here: compile_script compares the count with page_count. A
    // marker without text yields an empty page, which check_page refuses for filling 0 rows.
    return pages;
}

}  // namespace assetc::script
