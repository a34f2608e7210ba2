#include "intro/effects/backdrop.h"

#include "intro/screen/blit.h"
#include "intro/screen/screen.h"

namespace intro {

void draw_backdrop() {
    // Column by column, 20 columns of 12 tiles, each shifted 4 pixels right. The last column
    // runs past the right edge: blit_keyed does not clip, so its 4 rightmost pixels of each row
    // land at the start of the next row, and the bottom 8 rows stay colour 0.
    for (std::uint16_t column = 0; column < screen_width; column += backdrop_tile_size) {
        for (std::uint16_t y = 0; y < 184; y += backdrop_tile_size) {
            blit_keyed(static_cast<std::uint16_t>(column + 4), y, backdrop_buffer,
                       BackdropTile.bytes);
        }
    }
}

}  // namespace intro
