// The built text font: every glyph keeps the span image rules, the table covers the character
// set as drawn in assets/font.txt, and the letters keep their metrics.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "assetc/font_art.h"
#include "intro/assets/assets.h"

namespace {

using assetc::GlyphRows;

// Positions count pixels on a line of 320, so a skip of 320 moves straight down one row. Position
// 323, for example, is row 1, column 3.
constexpr int pitch = 320;

// After a fault, rows holds just the runs decoded before it, so it means the whole glyph only
// while fault is empty.
struct Decoded {
    GlyphRows rows{};  // bit 7 is column 0, as in the compiler
    int count = 0;
    std::string fault;  // empty when the image keeps every rule
};

// Low byte first: 0x80, 0x0C gives 0x0C80, which is 3200. Two bytes must be readable at the
// pointer.
int word(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8;
}

// Walks the image as the blitter does, and checks each item on the way.
Decoded decode(const intro::SpanImage* image) {
    Decoded glyph;
    glyph.count = word(image);
    // Checked before any item is read, since this count alone decides how far the loop below
    // walks.
    if (glyph.count > 48) {
        glyph.fault = "has " + std::to_string(glyph.count) + " items";
        return glyph;
    }
    const std::uint8_t* item = image + 2;
    int position = 0;
    for (int index = 0; index < glyph.count; ++index) {
        const int value = word(item);
        item += 2;
        // Items alternate, starting with a skip. A skip is one word, while a run is a word
        // followed by that many pixel bytes, so the parity of the index tells how far item must
        // move.
        if (index % 2 == 0) {
            // A skip of 0 passes, and the upper limit is ten whole rows, 10 * 320, which the
            // underscore uses exactly.
            if (value > 3200) {
                glyph.fault = "skips " + std::to_string(value);
                return glyph;
            }
            position += value;
            continue;
        }
        const int row = position / pitch;
        const int column = position % pitch;
        // This must come before the pixel loop: it keeps the index into rows and the bit shift in
        // range, and stops a run from crossing into the next row.
        if (value < 1 || value > 8 || row >= assetc::glyph_height ||
            column + value > assetc::glyph_width) {
            glyph.fault = "run of " + std::to_string(value) + " at row " + std::to_string(row) +
                          ", column " + std::to_string(column);
            return glyph;
        }
        for (int pixel = 0; pixel < value; ++pixel) {
            if (item[pixel] != 1) {
                glyph.fault = "pixel of colour " + std::to_string(item[pixel]);
                return glyph;
            }
            // OR keeps earlier runs of the same row. A run of 2 at column 1 sets 0x40 and 0x20,
            // giving 0x60.
            glyph.rows[row] |= static_cast<std::uint8_t>(0x80 >> (column + pixel));
        }
        item += value;
        // The next skip counts from the end of this run. After 2 pixels at column 1 the position
        // is 3, so reaching column 1 of the next row takes a skip of 318.
        position += value;
    }
    return glyph;
}

Decoded glyph(int code) {
    return decode(intro::GlyphTable[code]);
}

int top_row(const GlyphRows& rows) {
    for (int row = 0; row < assetc::glyph_height; ++row) {
        if (rows[row] != 0) {
            return row;
        }
    }
    // An empty glyph gives -1, which no expected row equals.
    return -1;
}

int bottom_row(const GlyphRows& rows) {
    for (int row = assetc::glyph_height - 1; row >= 0; --row) {
        if (rows[row] != 0) {
            return row;
        }
    }
    return -1;
}

bool uses_column_7(const GlyphRows& rows) {
    for (const std::uint8_t bits : rows) {
        if ((bits & 1) != 0) {
            return true;
        }
    }
    return false;
}

std::string name(int code) {
    return "glyph " + std::to_string(code) + " ('" + std::string(1, static_cast<char>(code)) + "')";
}

}  // namespace

TEST(GlyphTable, EveryGlyphKeepsTheSpanImageRules) {
    for (int code = 0; code < 128; ++code) {
        // Comparing with the empty string puts the fault itself into the failure message.
        EXPECT_EQ(glyph(code).fault, "") << "glyph " << code;
    }
}

TEST(GlyphTable, DrawsTheArtOfTheSource) {
    const auto source = assetc::SourceFile::read(VARNSEL_SOURCE_DIR "/assets/font.txt");
    const auto art = assetc::read_glyph_art(source);
    for (int code = 0; code < 128; ++code) {
        EXPECT_EQ(glyph(code).rows, art[code].rows) << "glyph " << code;
    }
}

TEST(GlyphTable, OnlyTheNulAndTheBlankAreEmptyAndNoTwoGlyphsAreAlike) {
    std::set<GlyphRows> seen;
    for (int code = 0; code < 128; ++code) {
        const Decoded decoded = glyph(code);
        // These two leave before the set is touched, as the second would otherwise count as a
        // repeat of the first. They must hold no items at all, not even a skip.
        if (code == 0x00 || code == 0x20) {
            EXPECT_EQ(decoded.count, 0) << "glyph " << code;
            continue;
        }
        EXPECT_GT(decoded.count, 0) << "glyph " << code;
        EXPECT_TRUE(seen.insert(decoded.rows).second) << "glyph " << code << " repeats another";
    }
}

TEST(GlyphTable, InverseBulletAndCircleFillTheCellAroundTheirPlainForm) {
    const struct {
        int inverse;
        int plain;
    } pairs[] = {{0x08, 0x07}, {0x0A, 0x09}};
    for (const auto& pair : pairs) {
        const GlyphRows inverse = glyph(pair.inverse).rows;
        const GlyphRows plain = glyph(pair.plain).rows;
        EXPECT_EQ(inverse.front(), 0xFF) << "glyph " << pair.inverse;
        EXPECT_EQ(inverse.back(), 0xFF) << "glyph " << pair.inverse;
        for (int row = 0; row < assetc::glyph_height; ++row) {
            // The complement is computed as an int, so without the cast the high bits would spoil
            // the comparison: ~0x3C is cut back to 0xC3.
            EXPECT_EQ(inverse[row], static_cast<std::uint8_t>(~plain[row]))
                << "glyph " << pair.inverse << ", row " << row;
        }
    }
}

TEST(GlyphTable, LettersAndDigitsKeepTheirRows) {
    // i and j count as short letters whose dot stands in row 2, apart from the stem.
    const struct {
        std::string_view characters;
        int top;
        int bottom;
    } metrics[] = {
        {"ABCDEFGHIJKLMNOPRSTUVWXYZ", 1, 9},
        {"Q", 1, 10},
        {"0123456789", 1, 9},
        {"bdfhkl", 1, 9},
        {"t", 2, 9},
        {"acemnorsuvwxz", 4, 9},
        {"gpqy", 4, 11},
        {"i", 2, 9},
        {"j", 2, 11},
    };
    for (const auto& metric : metrics) {
        for (const char character : metric.characters) {
            const GlyphRows rows = glyph(character).rows;
            EXPECT_EQ(top_row(rows), metric.top) << name(character);
            EXPECT_EQ(bottom_row(rows), metric.bottom) << name(character);
        }
    }
    // With the top at row 2 from the table above, an empty row 3 and a used row 4 prove the gap
    // under the dot.
    for (const char dotted : {'i', 'j'}) {
        EXPECT_EQ(glyph(dotted).rows[3], 0) << name(dotted);
        EXPECT_NE(glyph(dotted).rows[4], 0) << name(dotted);
    }
}

TEST(GlyphTable, OnlyTheNamedMarksReachRowZeroOrColumnSeven) {
    constexpr std::string_view reach_row_0 = "$^`";
    constexpr std::string_view reach_column_7 = "*_~";
    for (int code = 0x21; code <= 0x7E; ++code) {
        const GlyphRows rows = glyph(code).rows;
        const bool in_row_0 = reach_row_0.find(static_cast<char>(code)) != std::string_view::npos;
        const bool in_column_7 =
            reach_column_7.find(static_cast<char>(code)) != std::string_view::npos;
        // Equality tests both ways: an unlisted mark must stay out of the row, and a listed one
        // must reach it.
        EXPECT_EQ(rows[0] != 0, in_row_0) << name(code);
        EXPECT_EQ(uses_column_7(rows), in_column_7) << name(code);
    }
}

TEST(GlyphTable, UnderscoreIsOneFullRowInRowTen) {
    // Also the cursor: a skip of ten rows, then eight pixels.
    const std::array<std::uint8_t, 14> expected = {2, 0, 0x80, 0x0C, 8, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    const intro::SpanImage* underscore = intro::GlyphTable[0x5F];
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(underscore[i], expected[i]) << "byte " << i;
    }
}
