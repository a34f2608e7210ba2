#include "pc/scanout.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "pc/vga_rom_font.h"

namespace pc {

namespace {

void render_graphics(const Picture& picture, std::span<std::uint32_t> out) {
    std::array<std::uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) {
        colours[i] = xrgb(picture.dac[i]);
    }
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        out[i] = colours[picture.pixels[i]];
    }
}

// The line-drawing characters C0h..DFh extend their eighth column into the ninth, so that
// horizontal lines and blocks join; every other character has a blank ninth column.
constexpr bool extends_ninth_column(std::uint8_t character) {
    return character >= 0xC0 && character <= 0xDF;
}

// The dots of one scan line of a cell, the leftmost in bit 8.
unsigned cell_dots(const Picture& picture, int cell, int line) {
    const std::uint8_t character = picture.cells[cell * 2];
    unsigned bits = VgaRomFont[character * vga_font_height + line];
    bits = (bits << 1) | (extends_ninth_column(character) ? (bits & 1) : 0);
    if (picture.cursor_shown && cell == picture.cursor_cell && line >= picture.cursor_start_line &&
        line <= picture.cursor_end_line) {
        bits = 0x1FF;
    }
    return bits;
}

// For each character, the scan lines whose dots differ from the line above (bit n: line n).
using LineChanges = std::array<std::uint16_t, 256>;

LineChanges line_changes() {
    LineChanges changes{};
    for (int character = 0; character < 256; ++character) {
        const std::uint8_t* glyph = &VgaRomFont[character * vga_font_height];
        for (int line = 1; line < vga_font_height; ++line) {
            if (glyph[line] != glyph[line - 1]) {
                changes[character] = static_cast<std::uint16_t>(changes[character] | 1u << line);
            }
        }
    }
    return changes;
}

// The scan lines of a text row that differ from the line above in some cell.
unsigned row_line_changes(const Picture& picture, int row) {
    static const LineChanges changes = line_changes();
    unsigned result = 0;
    for (int column = 0; column < text_columns; ++column) {
        result |= changes[picture.cells[(row * text_columns + column) * 2]];
    }
    const int cursor_row = picture.cursor_cell / text_columns;
    if (picture.cursor_shown && picture.cursor_cell >= 0 && cursor_row == row) {
        // The cursor's first line and the one after its last; a number past the cell's lines
        // marks at worst one line to be drawn afresh for nothing.
        result |=
            (1u << (picture.cursor_start_line & 31)) | (1u << ((picture.cursor_end_line + 1) & 31));
    }
    return result;
}

using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// The nine dots of a cell's scan line as colours, four at a time; returns the next pixel.
std::uint32_t* put_dots(unsigned bits, std::uint32_t foreground, std::uint32_t background,
                        std::uint32_t* pixel) {
    constexpr Pixels4 left_dots = {0x100, 0x80, 0x40, 0x20};
    constexpr Pixels4 middle_dots = {0x10, 0x08, 0x04, 0x02};
    const Pixels4 all = Pixels4{} + bits;
    const Pixels4 difference = Pixels4{} + (foreground ^ background);
    const Pixels4 left = background ^ (difference & (Pixels4)((all & left_dots) != 0));
    const Pixels4 middle = background ^ (difference & (Pixels4)((all & middle_dots) != 0));
    std::memcpy(pixel, &left, sizeof left);
    std::memcpy(pixel + 4, &middle, sizeof middle);
    pixel[8] = (bits & 1u) != 0 ? foreground : background;
    return pixel + 9;
}

void render_text(const Picture& picture, std::span<std::uint32_t> out) {
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
        colours[i] = xrgb(picture.text_colours[i]);
    }
    unsigned changes = 0;
    for (int y = 0; y < text_height; ++y) {
        const int scan = picture.preset_row_scan + y;
        const int row = scan / text_cell_height;
        const int line = scan % text_cell_height;
        std::uint32_t* pixel = out.data() + static_cast<std::size_t>(y) * text_width;
        if (y == 0 || line == 0) {
            changes = row_line_changes(picture, row);
        }
        // Most scan lines of a row repeat the one above: block characters, the gaps between
        // strokes, blank rows.
        if (y > 0 && line > 0 && (changes >> line & 1u) == 0) {
            std::copy_n(pixel - text_width, text_width, pixel);
            continue;
        }
        for (int column = 0; column < text_columns; ++column) {
            const int cell = row * text_columns + column;
            const std::uint8_t attribute = picture.cells[cell * 2 + 1];
            const std::uint32_t background = colours[(attribute >> 4) & 0x07];
            std::uint32_t foreground = colours[attribute & 0x0F];
            if ((attribute & 0x80) != 0 && !picture.blinking_characters_on) {
                foreground = background;
            }
            pixel = put_dots(cell_dots(picture, cell, line), foreground, background, pixel);
        }
    }
}

}  // namespace

bool looks_the_same(const Picture& a, const Picture& b) {
    if (a.kind != b.kind) {
        return false;
    }
    if (a.kind == Picture::Kind::graphics) {
        return a.pixels == b.pixels && a.dac == b.dac;
    }
    return a.cells == b.cells && a.text_colours == b.text_colours &&
           a.preset_row_scan == b.preset_row_scan && a.cursor_shown == b.cursor_shown &&
           a.cursor_cell == b.cursor_cell && a.cursor_start_line == b.cursor_start_line &&
           a.cursor_end_line == b.cursor_end_line &&
           a.blinking_characters_on == b.blinking_characters_on;
}

void render_xrgb(const Picture& picture, std::span<std::uint32_t> out) {
    if (picture.kind == Picture::Kind::graphics) {
        render_graphics(picture, out);
    } else {
        render_text(picture, out);
    }
}

}  // namespace pc
