// TextScript as built, played through the typist and held to the tool's rules, and the source
// errors its compiler must catch before a broken page reaches the screen.
#include <gtest/gtest.h>

#include "tools/compile_error.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "assetc/compilers.h"
#include "assetc/script_pages.h"
#include "intro/assets/assets.h"
#include "intro/text/typist.h"

namespace {

using intro::BACKSPACE;
using intro::ERASE;
using intro::NEWLINE;
using intro::PAUSE;
using intro::RESTART;

using Bytes = std::string;  // a page's bytes, comparable with the literals below

// The text of each page: the bytes between the ERASE (for page 1 the PAUSE) before it and the
// PAUSE after it. Checks the frame around the pages on the way.
std::vector<Bytes> pages_of_script() {
    // The explicit size makes the view cover the whole script, whatever byte values it holds.
    const std::string_view script(reinterpret_cast<const char*>(intro::TextScript),
                                  intro::text_script_size);
    EXPECT_EQ(script.substr(0, 2), Bytes({ERASE, PAUSE}));
    std::vector<Bytes> pages;
    // Page 1 starts after the opening ERASE and PAUSE. Each later page starts after the PAUSE and
    // ERASE that close the one before, hence the step of 2 at the end of the loop.
    std::size_t pos = 2;
    for (int page = 0; page < 12; ++page) {
        const std::size_t end = script.find(char(PAUSE), pos);
        if (end + 1 >= script.size() || script[end + 1] != ERASE) {
            ADD_FAILURE() << "page " << page + 1 << " is not followed by PAUSE and ERASE";
            return pages;
        }
        pages.emplace_back(script.substr(pos, end - pos));
        pos = end + 2;
    }
    // What follows page 12 is part of the frame too: ten more PAUSE bytes and two RESTART bytes,
    // with nothing after them.
    EXPECT_EQ(script.substr(pos), Bytes(10, PAUSE) + Bytes({RESTART, RESTART}));
    return pages;
}

// rows_filled is one past the last row with text, not a count of such rows: text in rows 0 and 2
// alone gives 3.
struct Shown {
    std::array<std::string, intro::page_rows> rows;  // the page as typed, trailing blanks cut
    int rows_filled = 0;
};

// Types one page onto a blank page, as the interpreter would.
Shown play(const Bytes& page) {
    intro::TextPage typed;
    // The page has no initialiser, so every cell is set here before typing. Cells the text never
    // reaches must read as blanks for the trimming below.
    std::fill(std::begin(typed.cells), std::end(typed.cells), intro::blank);
    // One state serves the whole page, because type_byte carries its progress in it from byte to
    // byte.
    intro::ScriptState typist{};
    for (const char byte : page) {
        intro::type_byte(typed, typist, static_cast<std::uint8_t>(byte));
    }
    Shown shown;
    for (int r = 0; r < intro::page_rows; ++r) {
        const std::string row(reinterpret_cast<const char*>(typed.cells) + r * intro::page_columns,
                              intro::page_columns);
        // For an all-blank row the search gives npos, and adding 1 wraps to 0, so the row becomes
        // an empty string.
        shown.rows[r] = row.substr(0, row.find_last_not_of(' ') + 1);
        if (!shown.rows[r].empty()) {
            shown.rows_filled = r + 1;
        }
    }
    return shown;
}

int count(std::string_view bytes, char value) {
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), value));
}

TEST(TextScript, CountsOfCommandsAndCharacters) {
    const std::string_view script(reinterpret_cast<const char*>(intro::TextScript),
                                  intro::text_script_size);
    // The range ends at 'y', so a 'z' would be missing from this count.
    const int characters = static_cast<int>(
        std::count_if(script.begin(), script.end(), [](char c) { return c >= 0x20 && c <= 0x79; }));
    // The frame explains these two: 1 opening PAUSE, 12 after the pages and 10 at the end make 23;
    // 1 opening ERASE and 12 after the pages make 13.
    EXPECT_EQ(count(script, PAUSE), 23);
    EXPECT_EQ(count(script, ERASE), 13);
    EXPECT_EQ(count(script, BACKSPACE), 53);
    EXPECT_EQ(count(script, NEWLINE), 37);
    EXPECT_EQ(count(script, RESTART), 2);
    // With the counts above this leaves no room for any other byte.
    EXPECT_EQ(characters, 1376);
}

// The rules that the interpreter leaves to the script, as the asset tool checks them on the
// source, hold for every page of the script as built.
TEST(TextScript, EveryPageKeepsTheRulesOfTheScreen) {
    const auto pages = pages_of_script();
    // pages_of_script returns early when the frame is broken, so the count is asserted before the
    // loop indexes all twelve.
    ASSERT_EQ(pages.size(), 12u);
    const assetc::SourceFile built("TextScript", {});
    for (int number = 1; number <= 12; ++number) {
        assetc::script::Page page;
        page.number = number;
        page.bytes.assign(pages[number - 1].begin(), pages[number - 1].end());
        // One line entry per byte, so this has to follow the assignment of the bytes.
        page.lines.assign(page.bytes.size(), 0);
        EXPECT_NO_THROW(assetc::script::check_page(built, page)) << "page " << number;
    }
}

TEST(TextScript, QuotedPagesAsStored) {
    // Typing slips and their corrections are part of the data: "Musc\bicans" takes back the c and
    // shows "Musicans". Adjacent literals join, so their breaks in this table add nothing to the
    // page.
    const struct {
        int number;
        Bytes bytes;
    } quoted[] = {
        {1,
         "Hi! This is a short Intro done by\rVarnsel. We are a new demo team \rlooking for some "
         "Artists and Musc\bicans!\r"},
        {2,
         "If you want to contact us, then don't\rhesitate and send us a *small* sample\rof your "
         "work."},
        {9,
         "By the way, GUS users should load\rthe SBOS-D\bdriver. This Intro has "
         "some\radlib-music.. "
         "If you want to hear i,\bt,\ryou have to in\b\bstart the soundblaster\remulator"},
        {12,
         "the only time we use it...\rO.k. enough sain\bd.. now watch the nice\rsprites below.. "
         "the "
         "text will erstar\b\b\b\b\b\brestart\rin a couple of seconds...."},
    };
    const auto pages = pages_of_script();
    for (const auto& page : quoted) {
        EXPECT_EQ(pages[page.number - 1], page.bytes) << "page " << page.number;
    }
}

TEST(TextScript, CorrectionsAsStored) {
    // These check the stored bytes, not the result on screen: "ZoomCod" loses three letters and
    // goes on with "-Code:", which shows as "Zoom-Code:".
    const struct {
        int page;
        Bytes fragment;
    } fragments[] = {
        {4, "Internet-Acc\b\b\baccess."},
        {10, "ZoomCod\b\b\b-Code:"},
        {12, "the text will erstar\b\b\b\b\b\brestart"},
    };
    const auto pages = pages_of_script();
    for (const auto& f : fragments) {
        EXPECT_NE(pages[f.page - 1].find(f.fragment), Bytes::npos) << "page " << f.page;
    }
}

TEST(TextScript, OurPagesTogetherHoldTheRestOfTheCounts) {
    const auto pages = pages_of_script();
    int characters = 0;
    int backspaces = 0;
    int newlines = 0;
    // Exactly the pages that the quoted test leaves out. The quoted four hold 12 backspaces and 12
    // newlines, so 41 + 12 = 53 and 25 + 12 = 37 match the totals for the whole script.
    for (const int number : {3, 4, 5, 6, 7, 8, 10, 11}) {
        const Bytes& page = pages[number - 1];
        backspaces += count(page, BACKSPACE);
        newlines += count(page, NEWLINE);
        // Everything that is not a backspace or newline counts as a character here, so a stray
        // byte of another kind would raise the sum.
        characters += static_cast<int>(page.size()) - count(page, BACKSPACE) - count(page, NEWLINE);
    }
    EXPECT_EQ(characters, 900);
    EXPECT_EQ(backspaces, 41);
    EXPECT_EQ(newlines, 25);
}

TEST(TextScript, CreditsStartInColumn15) {
    // Index 9 is page 10, as the pages count from 1.
    const Shown credits = play(pages_of_script()[9]);
    EXPECT_EQ(credits.rows_filled, 5);
    EXPECT_EQ(credits.rows[0].find_first_not_of(' '), 15u) << credits.rows[0];
    // Row 0 has no label, so it is tested apart. The rows below start a label in column 0 and
    // leave column 14 blank before the second part.
    for (int r = 1; r < 5; ++r) {
        const std::string& row = credits.rows[r];
        EXPECT_NE(row[0], ' ') << row;
        EXPECT_EQ(row[14], ' ') << row;
        EXPECT_NE(row[15], ' ') << row;
    }
    // The row as typed, with the correction applied.
    EXPECT_EQ(credits.rows[3].substr(0, 10), "Zoom-Code:");
}

TEST(TextScript, AddressesUseReservedDomains) {
    int addresses = 0;
    int number = 0;
    for (const Bytes& page : pages_of_script()) {
        ++number;
        // The typed rows are searched rather than the bytes, so corrections are already applied.
        // The loop binds to a member of the temporary Shown, which keeps that object alive until
        // the loop ends.
        for (const std::string& row : play(page).rows) {
            const std::size_t at = row.find('@');
            if (at == std::string::npos) {
                continue;
            }
            ++addresses;
            // The domain runs to the next blank. Without one, find gives npos and substr stops at
            // the end of the row. Punctuation directly after an address would count as part of the
            // domain and fail the test.
            const std::string domain = row.substr(at + 1, row.find(' ', at) - at - 1);
            EXPECT_TRUE(domain == "example.com" || domain == "example.net" ||
                        domain == "example.org")
                << "page " << number << ": " << row;
        }
    }
    // Without this count the test would pass on a script with no addresses at all.
    EXPECT_EQ(addresses, 3);
}

// --- the compiler on sources of our own ---

std::vector<std::string> real_source() {
    // A file that cannot be opened yields no lines and reports nothing here.
    std::ifstream in(std::string(VARNSEL_SOURCE_DIR) + "/assets/script.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string compile_error(std::vector<std::string> lines) {
    const std::string error =
        testing_support::compile_error(assetc::compile_script, "script.txt", std::move(lines));
    // A named result instead of an empty string makes a failed comparison readable.
    return error.empty() ? "no error" : error;
}

TEST(ScriptCompiler, BuildsTheRealSource) {
    EXPECT_EQ(compile_error(real_source()), "no error");
}

TEST(ScriptCompiler, RejectsBadPagesWithFileAndLine) {
    using Lines = std::vector<std::string>;
    using testing_support::whole_file;
    const std::string y3 = "|yes|";  // a filler line that keeps the erase in range
    // One page of three filler lines, which only the page count rejects.
    const Lines one_page = {"== page 1 ==", y3, y3, y3};
    // The number in each case is the index of the reported line, counted from 0 in the edited
    // source; whole_file marks an error that belongs to no single line.
    const testing_support::SourceEdit cases[] = {
        {"unknown escape", [](Lines& l) { l[1] = "|a\\tb|"; }, 1, "unknown escape"},
        {"escape cut off", [](Lines& l) { l[2] = "|ab\\|"; }, 2, "unknown escape"},
        {"line too long", [](Lines& l) { l[2] = "|" + std::string(39, 'y') + "|"; }, 2,
         "page 1: line longer than 38 columns"},
        {"backspace in column 0", [](Lines& l) { l[2] = "|\\byes|"; }, 2,
         "page 1: backspace in column 0"},
        {"eight backspaces", [](Lines& l) { l[3] = "|yes, abcdefgh\\b\\b\\b\\b\\b\\b\\b\\b|"; }, 3,
         "page 1: a correction takes back more than 7"},
        {"no v..y left",
         [](Lines& l) {
             // The y is taken back again, so the page shows no letter from v to y. The extra first
             // line moves the page marker to index 1, which proves that the error names the
             // marker's line.
             l = {"# x", "== page 1 ==", "|abc|", "|abc|", "|abcy\\b|"};
         },
         1, "page 1: erase takes 68 calls"},
        {"character above y", [](Lines& l) { l[3] = "|zero|"; }, 3,
         "character 7Ah outside 20h..79h"},
        {"control character", [](Lines& l) { l[1] = "|a\tb|"; }, 1,
         "character 09h outside 20h..79h"},
        {"two rows", [](Lines& l) { l[3] = "||"; }, 0, "page 1: fills 2 rows"},
        {"six rows",
         [&](Lines& l) {
             // The three filler lines plus these make six rows at indexes 1 to 6. The sixth is
             // refused even though it is empty.
             l.insert(l.end(), {y3, y3, "||"});
         },
         6, "page 1: more than 5 rows"},
        {"unclosed line",
         [](Lines& l) {
             l = {"== page 1 ==", "|yes"};
         },
         1, "page line must end with '|'"},
        {"text before a page",
         [](Lines& l) {
             // The empty first line is accepted, so the error falls on index 1.
             l = {"", "|yes|"};
         },
         1, "page line before the first"},
        {"stray line",
         [](Lines& l) {
             l = {"== page 1 ==", "yes"};
         },
         1, "neither a page marker"},
        {"page out of order", [](Lines& l) { l[0] = "== page 2 =="; }, 0, "page 2 out of order"},
        {"pages missing", [](Lines&) {}, whole_file, "1 pages, the script needs 12"},
    };
    testing_support::expect_rejections(assetc::compile_script, "script.txt", one_page, cases);
}

TEST(ScriptCompiler, RejectsWrongTotalsAndExtraPages) {
    using Lines = std::vector<std::string>;
    const Lines lines = real_source();
    // The edits below rely on a source that already has its twelfth page; an appended page 13
    // would otherwise be rejected for another reason.
    ASSERT_NE(std::find(lines.begin(), lines.end(), "== page 12 =="), lines.end());
    // The first edit inserts just after the opening bar of the last line, so that line has to be
    // page text: 1376 + 1 = 1377. The second appends a marker, which lands at the index equal to
    // the old line count.
    const testing_support::SourceEdit cases[] = {
        {"one more character", [](Lines& l) { l.back().insert(1, "y"); },
         testing_support::whole_file, "the script holds 1377 characters, needs 1376"},
        {"thirteen pages",
         [](Lines& l) {
             l.insert(l.end(), {"== page 13 ==", "|yes|"});
         },
         lines.size(), "more than 12 pages"},
    };
    testing_support::expect_rejections(assetc::compile_script, "script.txt", lines, cases);
}

}  // namespace
