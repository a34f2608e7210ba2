#include "vga_font_geometry.h"

#include <string_view>

namespace assetc {

namespace {

constexpr int rows = 16;
constexpr int columns = 8;

class Canvas {
  public:
    void set(int row, int column) { glyph_[row] |= static_cast<std::uint8_t>(0x80 >> column); }
    void fill(int top, int bottom, int left, int right) {
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                set(row, column);
            }
        }
    }
    const GlyphRows& glyph() const { return glyph_; }

  private:
    GlyphRows glyph_{};
};

// Where the lines run. A light line is two columns wide (pixels are narrow in text mode) and
// one row tall; a double line is two such strokes either side of the light line's place.
constexpr int light_row = 8;
constexpr int light_left = 3, light_right = 4;
constexpr int double_top = 7, double_bottom = 9;
constexpr int double_left = 1, double_right = 6;

enum Weight { none = 0, light = 1, heavy_double = 2 };

struct Arms {
    Weight up, down, left, right;
};

// Arms of B3h..DAh, in order, as up/down/left/right: 0 none, 1 light, 2 double.
constexpr std::string_view box_arms[] = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",  // B3..BC
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",  // BD..C6
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",  // C7..D0
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // D1..DA
};

Arms arms_of(int code) {
    const std::string_view arms = box_arms[code - 0xB3];
    auto weight = [&](int i) { return static_cast<Weight>(arms[i] - '0'); };
    return {weight(0), weight(1), weight(2), weight(3)};
}

// Double lines are drawn as the outline of the bars they cover: the union of the bars minus
// the union of their inner channels. Where two double lines meet, this gives the nested
// corners and open junctions without a case for each character.
void draw_double_arms(const Arms& arms, Canvas& canvas) {
    const bool vertical_double = arms.up == heavy_double || arms.down == heavy_double;
    const bool horizontal_double = arms.left == heavy_double || arms.right == heavy_double;
    Canvas bars;
    Canvas channels;
    if (arms.up == heavy_double) {
        bars.fill(0, horizontal_double ? double_bottom : light_row, double_left, double_right);
        channels.fill(0, light_row, light_left, light_right);
    }
    if (arms.down == heavy_double) {
        bars.fill(horizontal_double ? double_top : light_row, rows - 1, double_left, double_right);
        channels.fill(light_row, rows - 1, light_left, light_right);
    }
    if (arms.left == heavy_double) {
        bars.fill(double_top, double_bottom, 0, vertical_double ? double_right : light_right);
        channels.fill(light_row, light_row, 0, light_right);
    }
    if (arms.right == heavy_double) {
        bars.fill(double_top, double_bottom, vertical_double ? double_left : light_left,
                  columns - 1);
        channels.fill(light_row, light_row, light_left, columns - 1);
    }
    for (int row = 0; row < rows; ++row) {
        const auto outline = static_cast<std::uint8_t>(bars.glyph()[row] & ~channels.glyph()[row]);
        for (int column = 0; column < columns; ++column) {
            if (outline & (0x80 >> column)) {
                canvas.set(row, column);
            }
        }
    }
}

// How far a light arm reaches into the cell depends on the double line across it: it stops at
// the near stroke of a double line that runs through, and at the far stroke of one that ends
// here (forming the corner). A straight light line runs through everything.
void draw_light_arms(const Arms& arms, Canvas& canvas) {
    const auto reach = [](Weight a, Weight b) { return (a == heavy_double) + (b == heavy_double); };
    const int across_vertical = reach(arms.left, arms.right);  // doubles across a vertical
    const int across_horizontal = reach(arms.up, arms.down);   // doubles across a horizontal
    if (arms.up == light && arms.down == light) {
        canvas.fill(0, rows - 1, light_left, light_right);
    } else {
        const int up_end = across_vertical == 2   ? double_top
                           : across_vertical == 1 ? double_bottom
                                                  : light_row;
        const int down_start = across_vertical == 2   ? double_bottom
                               : across_vertical == 1 ? double_top
                                                      : light_row;
        if (arms.up == light) {
            canvas.fill(0, up_end, light_left, light_right);
        }
        if (arms.down == light) {
            canvas.fill(down_start, rows - 1, light_left, light_right);
        }
    }
    if (arms.left == light && arms.right == light) {
        canvas.fill(light_row, light_row, 0, columns - 1);
    } else {
        const int left_end = across_horizontal == 2   ? double_left + 1
                             : across_horizontal == 1 ? double_right
                                                      : light_right;
        const int right_start = across_horizontal == 2   ? double_right - 1
                                : across_horizontal == 1 ? double_left
                                                         : light_left;
        if (arms.left == light) {
            canvas.fill(light_row, light_row, 0, left_end);
        }
        if (arms.right == light) {
            canvas.fill(light_row, light_row, right_start, columns - 1);
        }
    }
}

GlyphRows box_glyph(int code) {
    const Arms arms = arms_of(code);
    Canvas canvas;
    draw_double_arms(arms, canvas);
    draw_light_arms(arms, canvas);
    return canvas.glyph();
}

// The three shades are dot patterns of a quarter, a half and three quarters lit, with a period
// that divides the cell so that neighbouring cells continue the pattern.
GlyphRows shade_glyph(int code) {
    Canvas canvas;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int phase = (column + 2 * row) % 4;
            const bool lit = code == 0xB0   ? phase == 0
                             : code == 0xB1 ? (column + row) % 2 == 0
                                            : phase != 2;
            if (lit) {
                canvas.set(row, column);
            }
        }
    }
    return canvas.glyph();
}

GlyphRows block_glyph(int code) {
    Canvas canvas;
    switch (code) {
        case 0xDB:
            canvas.fill(0, rows - 1, 0, columns - 1);
            break;
        case 0xDC:
            canvas.fill(rows / 2, rows - 1, 0, columns - 1);
            break;
        case 0xDD:
            canvas.fill(0, rows - 1, 0, columns / 2 - 1);
            break;
        case 0xDE:
            canvas.fill(0, rows - 1, columns / 2, columns - 1);
            break;
        case 0xDF:
            canvas.fill(0, rows / 2 - 1, 0, columns - 1);
            break;
        default:
            canvas.fill(5, 10, 1, 6);
            break;  // FEh, the small square
    }
    return canvas.glyph();
}

}  // namespace

bool is_geometric_glyph(int code) {
    return (code >= 0xB0 && code <= 0xDF) || code == 0xFE;
}

GlyphRows geometric_glyph(int code) {
    if (code <= 0xB2) {
        return shade_glyph(code);
    }
    if (code <= 0xDA) {
        return box_glyph(code);
    }
    return block_glyph(code);
}

}  // namespace assetc
