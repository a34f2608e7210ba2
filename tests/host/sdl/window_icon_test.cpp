// The icon built into the window program decodes to the desktop entry's 48 x 48 picture: the
// show's spiral in a rounded square, its corners clear.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "host/sdl/window_icon.h"

namespace {

std::uint8_t alpha_at(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    return row[x * 4 + 3];  // RGBA32: alpha is the fourth byte in memory
}

TEST(WindowIcon, IsTheRoundedPictureOfTheDesktopEntry) {
    const host::SurfacePointer icon = host::window_icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->w, 48);
    EXPECT_EQ(icon->h, 48);
    EXPECT_EQ(icon->format->format, SDL_PIXELFORMAT_RGBA32);
    for (const auto& [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}}) {
        EXPECT_EQ(alpha_at(*icon, x, y), 0) << "corner " << x << ", " << y;
    }
    EXPECT_EQ(alpha_at(*icon, 24, 24), 255);
    // Not a blank square: the middle row holds several colours.
    const auto* middle = static_cast<const std::uint32_t*>(icon->pixels) + 24 * icon->pitch / 4;
    int changes = 0;
    for (int x = 1; x < 48; ++x) {
        changes += middle[x] != middle[x - 1];
    }
    EXPECT_GT(changes, 8);
}

}  // namespace
