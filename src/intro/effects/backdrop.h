// The faint chequerboard behind the balls and the text, drawn once into the backdrop buffer.
#pragma once

#include <cstdint>

#include "intro/screen/images.h"

namespace intro {

inline constexpr int backdrop_tile_size = 16;

struct BackdropTileImage {
    std::uint8_t bytes[4 + backdrop_tile_size * backdrop_tile_size];
};

// Four 8 x 8 squares, colour 16 top left and bottom right, 17 the others. It holds no colour 0,
// so every pixel of every tile is drawn.
consteval BackdropTileImage make_backdrop_tile() {
    constexpr int pixel_count = backdrop_tile_size * backdrop_tile_size;
    BackdropTileImage tile{{backdrop_tile_size, 0, pixel_count & 0xFF, pixel_count >> 8}};
    for (int v = 0; v < backdrop_tile_size; ++v) {
        for (int u = 0; u < backdrop_tile_size; ++u) {
            tile.bytes[4 + v * backdrop_tile_size + u] =
                static_cast<std::uint8_t>(16 + (((u >> 3) ^ (v >> 3)) & 1));
        }
    }
    return tile;
}

inline constexpr BackdropTileImage BackdropTile = make_backdrop_tile();

// Tiles the backdrop buffer, which must have been cleared to colour 0.
void draw_backdrop();

}  // namespace intro
