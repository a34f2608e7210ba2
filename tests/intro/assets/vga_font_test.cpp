// The VGA ROM font: the glyphs text mode relies on, and the source errors the tool reports.
#include <gtest/gtest.h>

#include "tools/compile_error.h"

#include <functional>
#include <string>
#include <vector>

#include "assetc/compilers.h"
#include "pc/vga_rom_font.h"

namespace {

// Glyphs lie one after another, one byte per row, with bit 7 as the left column. Code 0x41, row 3
// is byte 65 * 16 + 3 = 1043. Arguments are not checked, so callers keep them inside the table and
// the cell.
bool lit(int code, int row, int column) {
    return (pc::VgaRomFont[code * pc::vga_font_height + row] & (0x80 >> column)) != 0;
}

bool empty(int code) {
    for (int row = 0; row < pc::vga_font_height; ++row) {
        if (pc::VgaRomFont[code * pc::vga_font_height + row] != 0) {
            return false;
        }
    }
    return true;
}

int lit_count(int code) {
    int count = 0;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) {
            // A lit pixel adds 1, so a full cell of 16 rows by 8 columns gives 128.
            count += lit(code, row, column);
        }
    }
    return count;
}

TEST(VgaRomFont, HoldsAllCharactersOfTheCodePage) {
    EXPECT_EQ(sizeof pc::VgaRomFont, 256u * 16u);
}

TEST(VgaRomFont, PrintableAsciiIsDrawnWithAGapToTheNextCell) {
    EXPECT_TRUE(empty(0x00));
    EXPECT_TRUE(empty(0x20));
    for (int code = 0x21; code <= 0x7E; ++code) {
        EXPECT_FALSE(empty(code)) << std::hex << code;
        // The underscore must still be drawn, as the check above has run; it is excused just from
        // the gap.
        if (code == '_') {
            continue;  // the underscore joins its neighbours
        }
        for (int row = 0; row < 16; ++row) {
            EXPECT_FALSE(lit(code, row, 7)) << std::hex << code << " row " << row;
        }
    }
}

TEST(VgaRomFont, BlocksFillExactlyTheirPartOfTheCell) {
    struct Block {
        // All four bounds are inclusive, so rows 8 to 15 are the lower eight.
        int code, top, bottom, left, right;
    };
    const Block blocks[] = {
        {0xDB, 0, 15, 0, 7},  // full
        {0xDC, 8, 15, 0, 7},  // lower half
        {0xDD, 0, 15, 0, 3},  // left half
        {0xDE, 0, 15, 4, 7},  // right half
        {0xDF, 0, 7, 0, 7},   // upper half
    };
    for (const Block& block : blocks) {
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 8; ++column) {
                // Every pixel of the cell is compared, so a block fails for a pixel lit outside
                // its part as well as for one missing inside it.
                const bool inside = row >= block.top && row <= block.bottom &&
                                    column >= block.left && column <= block.right;
                EXPECT_EQ(lit(block.code, row, column), inside)
                    << std::hex << block.code << std::dec << " row " << row << " column " << column;
            }
        }
    }
}

TEST(VgaRomFont, ShadesLightAQuarterAHalfAndThreeQuarters) {
    // Shares of the 128 pixels in a cell: 32 is a quarter, 64 a half and 96 three quarters. The
    // pattern itself is not tested.
    EXPECT_EQ(lit_count(0xB0), 32);
    EXPECT_EQ(lit_count(0xB1), 64);
    EXPECT_EQ(lit_count(0xB2), 96);
}

// What meets each edge of a box-drawing character: '.' nothing, 's' a light line, 'd' a double.
struct Box {
    int code;
    const char* shape;
    // One letter per edge, in the order of the name. The test below walks its sides in the same
    // order.
    const char* up_down_left_right;
};
// The codes run from B3h to DAh without a gap, 40 characters. "ss.s" for C3h means light lines up,
// down and to the right, and nothing on the left.
constexpr Box boxes[] = {
    {0xB3, "│", "ss.."}, {0xB4, "┤", "sss."}, {0xB5, "╡", "ssd."}, {0xB6, "╢", "dds."},
    {0xB7, "╖", ".ds."}, {0xB8, "╕", ".sd."}, {0xB9, "╣", "ddd."}, {0xBA, "║", "dd.."},
    {0xBB, "╗", ".dd."}, {0xBC, "╝", "d.d."}, {0xBD, "╜", "d.s."}, {0xBE, "╛", "s.d."},
    {0xBF, "┐", ".ss."}, {0xC0, "└", "s..s"}, {0xC1, "┴", "s.ss"}, {0xC2, "┬", ".sss"},
    {0xC3, "├", "ss.s"}, {0xC4, "─", "..ss"}, {0xC5, "┼", "ssss"}, {0xC6, "╞", "ss.d"},
    {0xC7, "╟", "dd.s"}, {0xC8, "╚", "d..d"}, {0xC9, "╔", ".d.d"}, {0xCA, "╩", "d.dd"},
    {0xCB, "╦", ".ddd"}, {0xCC, "╠", "dd.d"}, {0xCD, "═", "..dd"}, {0xCE, "╬", "dddd"},
    {0xCF, "╧", "s.dd"}, {0xD0, "╨", "d.ss"}, {0xD1, "╤", ".sdd"}, {0xD2, "╥", ".dss"},
    {0xD3, "╙", "d..s"}, {0xD4, "╘", "s..d"}, {0xD5, "╒", ".s.d"}, {0xD6, "╓", ".d.s"},
    {0xD7, "╫", "ddss"}, {0xD8, "╪", "ssdd"}, {0xD9, "┘", "s.s."}, {0xDA, "┌", ".s.s"},
};

// The pixels along one edge, as a bit mask.
unsigned edge(int code, char side) {
    unsigned mask = 0;
    for (int i = 0; i < 16; ++i) {
        // The top and bottom edges are 8 pixels wide and the side edges 16 high, so i stands for a
        // column or a row. The bound of 8 keeps the column inside the cell. Any side other than u,
        // d or l is read as the right edge.
        const bool on = side == 'u'   ? i < 8 && lit(code, 0, i)
                        : side == 'd' ? i < 8 && lit(code, 15, i)
                        : side == 'l' ? lit(code, i, 0)
                                      : lit(code, i, 7);
        // Bit i is the pixel at place i: a line through columns 3 and 4 gives 0x18.
        mask |= static_cast<unsigned>(on) << i;
    }
    return mask;
}

// Every light line meets an edge with the same pixels as │ and ─, every double line as ║ and
// ═, so any two characters whose arms meet join without a step.
TEST(VgaRomFont, BoxDrawingLinesReachTheEdgesTheyJoinAt) {
    // The references come from the top and left edges alone. The same four characters are also in
    // the table, so the loop holds their other ends to these masks too.
    const unsigned light_vertical = edge(0xB3, 'u');
    const unsigned double_vertical = edge(0xBA, 'u');
    const unsigned light_horizontal = edge(0xC4, 'l');
    const unsigned double_horizontal = edge(0xCD, 'l');
    // An empty edge has mask 0, so a light line has to differ from 0, and a double from a light
    // one, or the comparisons below could not tell them apart. Hence the assertions.
    ASSERT_NE(light_vertical, 0u);
    ASSERT_NE(light_horizontal, 0u);
    ASSERT_NE(double_vertical, light_vertical);
    ASSERT_NE(double_horizontal, light_horizontal);
    const char sides[] = {'u', 'd', 'l', 'r'};
    for (const Box& box : boxes) {
        for (int arm = 0; arm < 4; ++arm) {
            const char weight = box.up_down_left_right[arm];
            const bool vertical = arm < 2;
            const unsigned expected = weight == '.' ? 0u
                                      : weight == 's'
                                          ? (vertical ? light_vertical : light_horizontal)
                                          : (vertical ? double_vertical : double_horizontal);
            // The masks must be equal, not just overlap: an arm may neither lack a pixel nor add
            // one, and a '.' edge must be entirely dark.
            EXPECT_EQ(edge(box.code, sides[arm]), expected) << box.shape << " side " << sides[arm];
        }
        // Text mode widens cells to 9 pixels by repeating column 7 only for C0h..DFh, so only
        // those may carry a line to the right edge.
        if (box.up_down_left_right[3] != '.') {
            EXPECT_GE(box.code, 0xC0) << box.shape;
        }
    }
}

// A copy of the real source with one change, and the error the tool reports for it.
class VgaFontSource : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read anew for each test, so no edit carries over to the next one.
        lines_ = assetc::SourceFile::read(VARNSEL_SOURCE_DIR "/assets/vga_font.txt").lines();
    }

    // The index of the header line of `code`.
    std::size_t header(const std::string& code) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            // Searching backwards from position 0 is a test for a prefix. The blank after the code
            // keeps a longer word from matching, and the second test accepts a header that is the
            // code alone.
            if (lines_[i].rfind(code + " ", 0) == 0 || lines_[i] == code) {
                return i;
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and index 0 returned.
        ADD_FAILURE() << "no header " << code;
        return 0;
    }

    static std::string error_of(std::vector<std::string> lines) {
        return testing_support::compile_error(assetc::compile_vga_font, "vga_font.txt",
                                              std::move(lines));
    }

    std::vector<std::string> lines_;
};

TEST_F(VgaFontSource, RealSourceCompiles) {
    EXPECT_EQ(error_of(lines_), "");
}

TEST_F(VgaFontSource, MalformedSourcesNameLineAndReason) {
    using Lines = std::vector<std::string>;
    // Glyph 41 has its header at a and its sixteen rows at a + 1 to a + 16, so a + 3 is its third
    // row.
    const std::size_t a = header("41");
    // Expected lines count from 0, but the line quoted inside the duplicate message counts from 1,
    // hence a + 1 there. A short glyph is reported at its header, a tall one at its seventeenth
    // row, a + 17. Erasing 18 lines removes the header, the rows and one more line, which brings
    // the header of 42 to index a. Cutting the source at the header of FF leaves the error on the
    // last line that remains.
    const testing_support::SourceEdit cases[] = {
        {"narrow row", [&](Lines& l) { l[a + 3] = "..##..."; }, a + 3,
         "row is 7 pixels wide, expected 8"},
        {"wide row", [&](Lines& l) { l[a + 3] += "."; }, a + 3, "row is 9 pixels wide"},
        {"unknown art character", [&](Lines& l) { l[a + 5] = "..x#...."; }, a + 5,
         "unknown art character 'x'"},
        {"short glyph", [&](Lines& l) { l.erase(l.begin() + a + 16); }, a,
         "glyph 41 has 15 rows, expected 16"},
        {"tall glyph", [&](Lines& l) { l.insert(l.begin() + a + 1, "........"); }, a + 17,
         "glyph 41 has more than 16 rows"},
        {"missing code", [&](Lines& l) { l.erase(l.begin() + a, l.begin() + a + 18); }, a,
         "code 41 missing before 42"},
        {"duplicate code", [&](Lines& l) { l[header("42")] = "41 B"; }, header("42"),
         "duplicate code 41, first at line " + std::to_string(a + 1)},
        {"missing last code", [&](Lines& l) { l.resize(header("FF")); }, header("FF") - 1,
         "code FF missing"},
        {"drawn glyph said to be generated", [&](Lines& l) { l[a] = "41 A generated"; }, a,
         "glyph 41 cannot be generated"},
        {"stray text", [&](Lines& l) { l.insert(l.begin(), "hello"); }, 0,
         "expected a character header"},
    };
    testing_support::expect_rejections(assetc::compile_vga_font, "vga_font.txt", lines_, cases);
}

}  // namespace
