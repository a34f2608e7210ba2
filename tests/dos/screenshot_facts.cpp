// dos_screenshot_facts SCREENSHOT.png: what the whole-show test looks at in a DOSBox screenshot,
// one "name value" line each.
#include <cstdio>

#include "screenshot.h"

// Its size; in a 320 x 200 frame the pixels in the text colour (index 1) and in the balls'
// colours (even indices 18..30) and DAC colour 1 as shown; for any picture the colour changes
// between neighbouring pixels along the rows (a magnified picture has fewer) and the pixels that
// are not black.
int main(int argc, char** argv) {
    dos_test::Screenshot shot;
    if (argc != 2 || !dos_test::read_screenshot(argv[1], shot)) {
        std::fprintf(stderr, "usage: dos_screenshot_facts SCREENSHOT.png\n");
        return 2;
    }
    long text = 0;
    long balls = 0;
    long edges = 0;
    long lit = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const int index = shot.pixels[static_cast<std::size_t>(y) * shot.width + x];
            text += index == 1;
            balls += index >= 18 && index <= 30 && index % 2 == 0;
            edges +=
                x > 0 && index != shot.pixels[static_cast<std::size_t>(y) * shot.width + x - 1];
            const auto& c = shot.palette[static_cast<std::size_t>(index)];
            lit += c.red != 0 || c.green != 0 || c.blue != 0;
        }
    }
    const auto& colour_1 = shot.palette[1];
    std::printf("size %dx%d\ntext %ld\nballs %ld\ncolour1 %d,%d,%d\nedges %ld\nlit %ld\n",
                shot.width, shot.height, text, balls, colour_1.red, colour_1.green, colour_1.blue,
                edges, lit);
    return 0;
}
