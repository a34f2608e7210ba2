// The comparison by which the window skips a picture like the one on show: never the same when
// they scan out differently (a stale picture), and a repeat the same whatever its refresh number.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "pc/picture.h"
#include "pc/scanout.h"

namespace {

// Builds one mode 13h picture and one text picture, changes a copy of one in a single respect, and
// asks pc::looks_the_same about the pair. The answer is held against the table and then against
// the pixels pc::render_xrgb makes of both. The base pictures are filled so that each field the
// table changes, the refresh number aside, can be seen on screen.
pc::Picture graphics_picture() {
    pc::Picture picture;
    picture.kind = pc::Picture::Kind::graphics;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // Colours 16 to 31 only, so a DAC change shows only if it falls on one of these 16
        // entries; the table changes entry 20.
        picture.pixels[i] = static_cast<std::uint8_t>(16 + i % 16);
    }
    for (int i = 0; i < 256; ++i) {
        // Kept within the DAC's 6 bits: i / 4 ends at 63. Entry 20 becomes {20, 5, 7}, and the
        // table raises its blue from 7 to 8.
        picture.dac[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i / 4), 7};
    }
    return picture;
}

pc::Picture text_picture() {
    pc::Picture picture;
    picture.kind = pc::Picture::Kind::text;
    for (std::size_t i = 0; i < picture.cells.size(); i += 2) {
        picture.cells[i] = static_cast<std::uint8_t>('A' + i % 26);
        // The blink bit on every cell lets the blinking case show, and foreground 7 is why the
        // table changes text colour 7.
        picture.cells[i + 1] = 0x87;  // grey on black, blinking
    }
    for (int i = 0; i < 16; ++i) {
        picture.text_colours[i] = {static_cast<std::uint8_t>(i * 4), 0, 63};
    }
    // A hidden cursor would make the cases that move or reshape it invisible.
    picture.cursor_shown = true;
    picture.cursor_cell = 5;
    picture.cursor_start_line = 14;
    picture.cursor_end_line = 15;
    return picture;
}

std::vector<std::uint32_t> scanned_out(const pc::Picture& picture) {
    // render_xrgb writes into a buffer sized beforehand. The cast comes first so that the product
    // is computed as size_t.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pc::picture_width(picture)) *
                                   pc::picture_height(picture));
    pc::render_xrgb(picture, out);
    return out;
}

TEST(PictureComparison, TellsARepeatFromAChange) {
    struct Case {
        const char* name;
        pc::Picture (*base)();
        std::function<void(pc::Picture&)> change;
        bool same;
    };
    const Case cases[] = {
        {"mode 13h, the next refresh's number only", graphics_picture,
         [](pc::Picture& p) { ++p.refresh; }, true},
        {"mode 13h, one pixel", graphics_picture, [](pc::Picture& p) { p.pixels[31'999] = 1; },
         false},
        {"mode 13h, a DAC colour on screen", graphics_picture,
         [](pc::Picture& p) { p.dac[20].blue = 8; }, false},
        {"mode 13h against text mode", graphics_picture,
         [](pc::Picture& p) { p.kind = pc::Picture::Kind::text; }, false},
        {"text, the next refresh's number only", text_picture, [](pc::Picture& p) { ++p.refresh; },
         true},
        {"text, a character", text_picture, [](pc::Picture& p) { p.cells[2 * 81] = '#'; }, false},
        {"text, an attribute", text_picture, [](pc::Picture& p) { p.cells[2 * 81 + 1] = 0x1F; },
         false},
        {"text, a text colour", text_picture, [](pc::Picture& p) { p.text_colours[7].green = 1; },
         false},
        {"text, the preset row scan", text_picture, [](pc::Picture& p) { p.preset_row_scan = 3; },
         false},
        {"text, the cursor in its off half", text_picture,
         [](pc::Picture& p) { p.cursor_shown = false; }, false},
        {"text, the cursor moved", text_picture, [](pc::Picture& p) { p.cursor_cell = 6; }, false},
        {"text, the cursor's shape", text_picture, [](pc::Picture& p) { p.cursor_start_line = 0; },
         false},
        {"text, blinking characters in their off half", text_picture,
         [](pc::Picture& p) { p.blinking_characters_on = false; }, false},
    };
    for (const Case& c : cases) {
        const pc::Picture before = c.base();
        // A copy, so that the two differ by nothing but the change.
        pc::Picture after = before;
        c.change(after);
        EXPECT_EQ(pc::looks_the_same(before, after), c.same) << c.name;
        EXPECT_EQ(pc::looks_the_same(after, before), c.same) << c.name << " (the other way)";
        // Goes by the actual answer, not c.same: a wrong "same" is then also shown as a stale
        // picture.
        if (pc::looks_the_same(before, after)) {
            // Pictures of different kinds skip the pixel check.
            EXPECT_EQ(scanned_out(before), scanned_out(after)) << c.name;
        } else if (before.kind == after.kind) {
            // Guards the table itself: a change that never reaches the screen would prove nothing
            // about the comparison.
            EXPECT_NE(scanned_out(before), scanned_out(after)) << c.name << ": a change unseen";
        }
    }
}

}  // namespace
