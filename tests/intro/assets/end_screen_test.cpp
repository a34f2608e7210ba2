// The end screen: its layout in text memory by role, and the source errors the tool reports.
#include <gtest/gtest.h>

#include "tools/compile_error.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "assetc/compilers.h"
#include "assetc/cp437.h"
#include "assetc/utf8.h"
#include "intro/assets/assets.h"

namespace {

// The size of the text page. At two bytes a cell it takes 25 * 80 * 2 = 4000 bytes.
constexpr int rows = 25;
constexpr int columns = 80;

// The character is the first byte of a cell and the attribute the second: row 10, column 74 is at
// (10 * 80 + 74) * 2 = 1748, its attribute at 1749. Neither function checks its range, so callers
// must stay within `rows` and `columns`.
int character(int row, int column) {
    return intro::EndScreen[(row * columns + column) * 2];
}
int attribute(int row, int column) {
    return intro::EndScreen[(row * columns + column) * 2 + 1];
}

// Reads the columns from `from` up to but not including `to`. The bytes stay in code page 437, so
// comparing them with a literal works for ASCII text only.
std::string text(int row, int from = 0, int to = columns) {
    std::string out;
    for (int column = from; column < to; ++column) {
        out += static_cast<char>(character(row, column));
    }
    return out;
}

// The full block and the four half blocks, which are contiguous in code page 437. The shaded
// blocks at 0xB0..0xB2 do not count.
bool is_block(int code) {
    return code >= 0xDB && code <= 0xDF;
}

// A blank row needs grey 0x07 as well as spaces, because a space still shows the background colour
// of its attribute.
bool blank(int row) {
    for (int column = 0; column < columns; ++column) {
        if (character(row, column) != 0x20 || attribute(row, column) != 0x07) {
            return false;
        }
    }
    return true;
}

TEST(EndScreen, UsesOnlyTheSixColoursAndGreyBlanks) {
    const std::set<int> allowed = {0x05, 0x07, 0x08, 0x0D, 0x0F, 0x5D};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            EXPECT_EQ(allowed.count(attribute(row, column)), 1u) << row << "," << column;
            // Spaces are held to one attribute, although a different foreground colour on a space
            // would not show on the screen.
            if (character(row, column) == 0x20) {
                EXPECT_EQ(attribute(row, column), 0x07) << row << "," << column;
            }
        }
    }
}

// Rows 0..13 hold the logo, in blocks only, except for the credit at both ends of row 10.
TEST(EndScreen, LogoIsBlocksAcrossTheFullWidthInAllSixColours) {
    std::set<int> attributes, blocks;
    int leftmost = columns, rightmost = -1;
    for (int row = 0; row < 14; ++row) {
        // The bounds start crossed, at 80 and -1, so a row without a single block keeps first >
        // last and fails the assertion below.
        int first = columns, last = -1;
        for (int column = 0; column < columns; ++column) {
            if (is_block(character(row, column))) {
                first = std::min(first, column);
                last = std::max(last, column);
                attributes.insert(attribute(row, column));
                blocks.insert(character(row, column));
            }
        }
        ASSERT_LE(first, last) << "row " << row << " has no logo";
        leftmost = std::min(leftmost, first);
        rightmost = std::max(rightmost, last);
        // Row 10 is checked only between its outermost blocks, which leaves out the credits on
        // either side. In the other rows every cell must be a block or a space.
        const int from = row == 10 ? first : 0;
        const int to = row == 10 ? last + 1 : columns;
        for (int column = from; column < to; ++column) {
            const int code = character(row, column);
            EXPECT_TRUE(code == 0x20 || is_block(code)) << row << "," << column;
        }
    }
    // The logo may stop one column short of either edge: column 0 or 1 on the left, 78 or 79 on
    // the right.
    EXPECT_LE(leftmost, 1);
    EXPECT_GE(rightmost, columns - 2);
    EXPECT_EQ(attributes.size(), 6u);
    EXPECT_EQ(blocks, (std::set<int>{0xDB, 0xDC, 0xDD, 0xDE, 0xDF}));
}

// On the left only the first cell is pinned, as neither a space nor a block. On the right the name
// must fill columns 74..79 exactly.
TEST(EndScreen, RowTenCreditsTheArtistAtBothEnds) {
    EXPECT_NE(text(10, 0, 1), " ");
    EXPECT_FALSE(is_block(character(10, 0)));
    EXPECT_EQ(text(10, columns - 6), "Pixwen");
}

TEST(EndScreen, ContactLinesShowHandleAddressSeparatorAndRole) {
    struct Contact {
        int row;
        std::string handle, address, role;
    };
    const Contact contacts[] = {
        {16, "Quillon", "quillon@example.com", "general contact"},
        {17, "Tarsk", "tarsk@example.net", "music"},
        {18, "Pixwen", "pixwen@example.org", "artwork"},
    };
    for (const Contact& contact : contacts) {
        // Column 43 holds the separator, so the handle and address are sought in columns 0..42 and
        // the role in 44..79.
        const std::string before = text(contact.row, 0, 43);
        const std::string after = text(contact.row, 44);
        const auto handle = before.find(contact.handle);
        // Fatal, because the next search starts at the end of the handle and needs a real
        // position. Starting there also proves that the address follows the handle.
        ASSERT_NE(handle, std::string::npos) << contact.handle;
        EXPECT_NE(before.find(contact.address, handle + contact.handle.size()), std::string::npos);
        EXPECT_NE(after.find(contact.role), std::string::npos) << contact.role;
        EXPECT_EQ(character(contact.row, 43), 0xFE);
        EXPECT_EQ(attribute(contact.row, 43), 0x08);
    }
}

TEST(EndScreen, HeadingBlankRowsAndTheLastLine) {
    EXPECT_FALSE(blank(14));
    for (int row : {15, 19, 20, 21, 23, 24}) {
        EXPECT_TRUE(blank(row)) << "row " << row;
    }
    // These 25 characters fill columns 0..24, and the loop requires spaces from column 25 to the
    // edge.
    const std::string last = "Now... back to a deja vu:";
    EXPECT_EQ(text(22, 0, last.size()), last);
    for (int column = 0; column < columns; ++column) {
        EXPECT_EQ(attribute(22, column), 0x07);
        if (column >= static_cast<int>(last.size())) {
            EXPECT_EQ(character(22, column), 0x20);
        }
    }
}

// The malformed inputs are, in order, a sequence cut short, an overlong zero, a surrogate, a value
// above U+10FFFF and a lone continuation byte. Characters without a code, the tab among them, must
// give an empty result and not a substitute.
TEST(EndScreenText, Utf8AndCodePage437) {
    EXPECT_EQ(assetc::decode_utf8("A\xE2\x96\x88"), std::u32string(U"A\u2588"));
    for (const char* malformed :
         {"\xE2\x96", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
        EXPECT_FALSE(assetc::decode_utf8(malformed)) << malformed;
    }
    struct Mapping {
        char32_t character;
        int code;
    };
    for (const Mapping& m : {Mapping{U'A', 0x41}, Mapping{U'█', 0xDB}, Mapping{U'▄', 0xDC},
                             Mapping{U'▌', 0xDD}, Mapping{U'▐', 0xDE}, Mapping{U'▀', 0xDF},
                             Mapping{U'■', 0xFE}, Mapping{U'é', 0x82}, Mapping{U'☺', 0x01}}) {
        EXPECT_EQ(assetc::cp437_code(m.character), m.code);
    }
    EXPECT_FALSE(assetc::cp437_code(U'€'));
    EXPECT_FALSE(assetc::cp437_code(U'\t'));
}

// Loads the real source afresh for each test, so that a malformed case differs from a good file by
// its one edit.
class EndScreenSource : public ::testing::Test {
  protected:
    void SetUp() override {
        lines_ = assetc::SourceFile::read(VARNSEL_SOURCE_DIR "/assets/end_screen.txt").lines();
    }

    // Finds the first line that matches exactly, counted from 0. A missing line is recorded as a
    // failure, and 0 is returned so that the test can carry on.
    std::size_t index_of(const std::string& line) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i] == line) {
                return i;
            }
        }
        ADD_FAILURE() << "no line " << line;
        return 0;
    }

    static std::string error_of(std::vector<std::string> lines) {
        return testing_support::compile_error(assetc::compile_end_screen, "end_screen.txt",
                                              std::move(lines));
    }

    std::vector<std::string> lines_;
};

// An empty error text means that the source compiled. The malformed cases rely on this: their
// errors must come from the edit, not from the file itself.
TEST_F(EndScreenSource, RealSourceCompiles) {
    EXPECT_EQ(error_of(lines_), "");
}

TEST_F(EndScreenSource, MalformedSourcesNameLineAndReason) {
    using Lines = std::vector<std::string>;
    const std::size_t text = index_of("[text]");
    const std::size_t attributes = index_of("[attributes]");
    // The header is at `text` and row 0 on the line after it, so row 15 is at text + 16.
    const std::size_t blank_row = text + 16;  // row 15, blank
    const std::string blanks(80, ' ');
    // Each case gives its name, the edit, the index of the line to be blamed and the expected
    // message. Width counts characters, not bytes: 80 spaces and a three-byte block make 81 cells.
    // Columns count from 0 after the opening mark, so the x in "gggx" is in column 3. A wrong
    // number of rows is blamed on the layer's header. The stray row is inserted at `text`, pushes
    // the header down and is itself the line named.
    const testing_support::SourceEdit cases[] = {
        {"narrow row", [&](Lines& l) { l[blank_row] = "|" + blanks.substr(1) + "|"; }, blank_row,
         "row is 79 cells wide, expected 80"},
        {"wide row", [&](Lines& l) { l[blank_row] = "|" + blanks + "█|"; }, blank_row,
         "row is 81 cells wide"},
        {"no closing mark", [&](Lines& l) { l[blank_row] = "|" + blanks; }, blank_row,
         "row must end with '|'"},
        {"character without a mapping",
         [&](Lines& l) { l[blank_row] = "|     €" + blanks.substr(6) + "|"; }, blank_row,
         "U+20AC in column 5 has no code page 437 mapping"},
        {"broken UTF-8", [&](Lines& l) { l[blank_row] = "|\xE2\x96" + blanks.substr(1) + "|"; },
         blank_row, "row is not valid UTF-8"},
        {"unknown attribute",
         [&](Lines& l) { l[attributes + 1] = "|gggx" + std::string(76, 'g') + "|"; },
         attributes + 1, "attribute letter 'x' in column 3 is not one of m g d M W P"},
        {"short attribute row",
         [&](Lines& l) { l[attributes + 1] = "|" + std::string(79, 'g') + "|"; }, attributes + 1,
         "row is 79 cells wide"},
        {"text layer short of a row", [&](Lines& l) { l.erase(l.begin() + blank_row); }, text,
         "[text] layer has 24 rows, expected 25"},
        {"attribute layer with a row too many",
         [&](Lines& l) { l.insert(l.begin() + attributes + 1, l[attributes + 1]); }, attributes,
         "[attributes] layer has 26 rows, expected 25"},
        {"row outside a layer", [&](Lines& l) { l.insert(l.begin() + text, l[text + 1]); }, text,
         "row before the [text] or [attributes] header"},
    };
    testing_support::expect_rejections(assetc::compile_end_screen, "end_screen.txt", lines_, cases);
}

}  // namespace
