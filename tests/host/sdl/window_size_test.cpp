// The first window's size on screens of common sizes, and what the command line overrides.
#include "host/sdl/window_size.h"

#include <gtest/gtest.h>

namespace {

TEST(FirstWindowSize, TheLargestMultipleThatFitsTheUsableArea) {
    struct Case {
        host::Area usable;
        host::WindowSize expected;
    };
    const Case cases[] = {
        {{0, 0, 1024, 768}, {960, 720}},     // a bare X server: no panel
        {{0, 0, 800, 600}, {640, 480}},      //
        {{0, 27, 1366, 741}, {640, 480}},    // a laptop with a top panel: 960 x 720 would not fit
        {{0, 27, 1920, 1053}, {1280, 960}},  // 1080p with a top panel
        {{70, 0, 1850, 1080}, {1280, 960}},  // a side dock
        {{0, 0, 2560, 1400}, {1600, 1200}},  //
        {{0, 0, 3840, 2120}, {2560, 1920}},  //
        {{0, 0, 1920, 1200}, {1280, 960}},   // 1520 x 1140 would leave no room for the frame
        {{0, 0, 360, 280}, {320, 240}},      // smaller than one unit with its frame: one unit
        {{0, 0, 300, 200}, {300, 200}},      // smaller than one unit: never off the screen
    };
    for (const Case& c : cases) {
        const host::WindowSize size = host::first_window_size(c.usable, {});
        EXPECT_EQ(size, c.expected) << c.usable.width << " x " << c.usable.height;
        const host::Area placed = host::centred(c.usable, size);
        EXPECT_GE(placed.x, c.usable.x);
        EXPECT_GE(placed.y, c.usable.y);
        EXPECT_LE(placed.x + placed.width, c.usable.x + c.usable.width);
        EXPECT_LE(placed.y + placed.height, c.usable.y + c.usable.height);
    }
}

TEST(FirstWindowSize, TheCommandLineOverridesTheScreenAsFarAsItFits) {
    const host::Area small{0, 0, 800, 600};
    struct Case {
        std::optional<host::WindowSize> window;
        std::optional<int> scale;
        host::WindowSize expected;
    };
    const Case cases[] = {
        {host::WindowSize{700, 500}, {}, {700, 500}},
        {host::WindowSize{800, 600}, {}, {800, 600}},
        {host::WindowSize{1000, 500}, {}, {800, 500}},     // too wide
        {host::WindowSize{16384, 16384}, {}, {800, 600}},  // a gigabyte of window surface
        {{}, 1, {320, 240}},
        {{}, 2, {640, 480}},
        {{}, 4, {800, 600}},
    };
    for (const Case& c : cases) {
        host::IntroOptions options;
        options.window = c.window;
        options.scale = c.scale;
        EXPECT_EQ(host::first_window_size(small, options), c.expected)
            << (c.window ? c.window->width : 0) << " x " << (c.window ? c.window->height : 0)
            << ", scale " << c.scale.value_or(0);
    }
}

// The window manager's frame counts: the whole window, not only its inside, lies in the usable
// area, and a remembered place (the inside's) is kept only where the whole window fits there.
TEST(FirstWindowSize, TheWholeWindowFitsWithItsFrame) {
    const host::Frame openbox{1, 1, 20, 5};
    const host::Frame thick{8, 8, 60, 8};
    struct Case {
        const char* what;
        host::Area usable;
        host::Frame frame;
        std::optional<host::WindowSize> window;
        std::optional<host::WindowPlace> place;
        host::Area expected;
    };
    const Case cases[] = {
        {"too large",
         {16, 40, 1264, 984},
         openbox,
         host::WindowSize{3000, 2000},
         {},
         {17, 60, 1262, 959}},
        {"too tall by the title bar",
         {0, 0, 1280, 1024},
         openbox,
         host::WindowSize{1280, 1024},
         {},
         {1, 20, 1278, 999}},
        {"the first window, centred frame and all",
         {0, 0, 1024, 768},
         openbox,
         {},
         {},
         {32, 31, 960, 720}},
        {"a thick frame leaves less room", {0, 0, 1024, 768}, thick, {}, {}, {192, 170, 640, 480}},
        {"kept where it fits",
         {0, 0, 1024, 768},
         openbox,
         {},
         host::WindowPlace{1, 20},
         {1, 20, 960, 720}},
        {"the title bar off the top",
         {0, 0, 1024, 768},
         openbox,
         {},
         host::WindowPlace{1, 19},
         {32, 31, 960, 720}},
        {"the bottom border off the screen",
         {0, 0, 1024, 768},
         openbox,
         {},
         host::WindowPlace{32, 44},
         {32, 31, 960, 720}},
        {"no frame: the inside alone",
         {0, 0, 1024, 768},
         {},
         {},
         host::WindowPlace{64, 48},
         {64, 48, 960, 720}},
    };
    for (const Case& c : cases) {
        host::IntroOptions options;
        options.window = c.window;
        const host::Area placed = host::placed_in(
            c.usable, host::first_window_size(c.usable, options, c.frame), c.place, c.frame);
        EXPECT_EQ(placed.x, c.expected.x) << c.what;
        EXPECT_EQ(placed.y, c.expected.y) << c.what;
        EXPECT_EQ(placed.width, c.expected.width) << c.what;
        EXPECT_EQ(placed.height, c.expected.height) << c.what;
    }
}

}  // namespace
