#include "pc/scanout.h"

#include <array>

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

void render_text(const Picture& picture, std::span<std::uint32_t> out) {
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
        colours[i] = xrgb(picture.text_colours[i]);
    }
    for (int y = 0; y < text_height; ++y) {
        const int scan = picture.preset_row_scan + y;
        const int row = scan / text_cell_height;
        const int line = scan % text_cell_height;
        std::uint32_t* pixel = out.data() + static_cast<std::size_t>(y) * text_width;
        for (int column = 0; column < text_columns; ++column) {
            const int cell = row * text_columns + column;
            const std::uint8_t character = picture.cells[cell * 2];
            const std::uint8_t attribute = picture.cells[cell * 2 + 1];
            const std::uint32_t background = colours[(attribute >> 4) & 0x07];
            std::uint32_t foreground = colours[attribute & 0x0F];
            if ((attribute & 0x80) != 0 && !picture.blinking_characters_on) {
                foreground = background;
            }
            unsigned bits = VgaRomFont[character * vga_font_height + line];
            bits = (bits << 1) | (extends_ninth_column(character) ? (bits & 1) : 0);
            if (picture.cursor_shown && cell == picture.cursor_cell &&
                line >= picture.cursor_start_line && line <= picture.cursor_end_line) {
                bits = 0x1FF;
            }
            for (int dot = 8; dot >= 0; --dot) {
                *pixel++ = ((bits >> dot) & 1) != 0 ? foreground : background;
            }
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
