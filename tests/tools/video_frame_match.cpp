// video_frame_match WIDTH HEIGHT FRAMES.rgb PNG_DIR FIRST COUNT FPS MAX MEAN [nearest]: compares
// COUNT decoded video frames (raw 24-bit RGB, WIDTH x HEIGHT each) with the capture program's
// PNGs of the same refreshes, scaled by the window's scaler into the frame's 4:3 rectangle
// (nearest: each pixel the PNG's nearest its centre, as a GIF's). Frame k should show refresh
// FIRST + k (FPS 0), or the refresh on show k / FPS s after FIRST's start. Exits 0 when no
// channel differs by more than MAX and the mean difference is at most MEAN.
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/realtime/scaler.h"
#include "host/video/frame_moments.h"
#include "host/video/palette_painter.h"

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> xrgb;
};

bool read_png(const std::string& path, Image& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.xrgb.resize(static_cast<std::size_t>(out.width) * out.height);
    if (png_image_finish_read(&image, nullptr, out.xrgb.data(), 0, nullptr) == 0) {
        return false;
    }
    for (auto& pixel : out.xrgb) {
        pixel &= 0xFFFFFF;
    }
    return true;
}

// The PNG in a frame of its own 4:3 shape, each pixel the PNG's nearest its centre.
void sample_nearest(const Image& png, int width, int height, std::vector<std::uint32_t>& out) {
    const std::vector<int> columns = host::nearest_pixels(png.width, width);
    const std::vector<int> rows = host::nearest_pixels(png.height, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out[static_cast<std::size_t>(y * width + x)] =
                png.xrgb[static_cast<std::size_t>(rows[static_cast<std::size_t>(y)] * png.width +
                                                  columns[static_cast<std::size_t>(x)])];
        }
    }
}

// The refresh that frame k shows.
std::uint64_t refresh_of(std::uint64_t first, int fps, std::uint64_t frame) {
    const host::FrameMoments moments(first, fps);
    std::uint64_t refresh = first;
    while (pc::refresh_time(refresh + 1) <= moments.at(frame)) {
        ++refresh;
    }
    return refresh;
}

}  // namespace

int main(int argc, char** argv) {
    const bool nearest = argc == 11 && std::string(argv[10]) == "nearest";
    if (argc != 10 && !nearest) {
        std::fputs(
            "usage: video_frame_match WIDTH HEIGHT FRAMES.rgb PNG_DIR FIRST COUNT FPS MAX "
            "MEAN [nearest]\n",
            stderr);
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const std::string dir = argv[4];
    const auto first = std::strtoull(argv[5], nullptr, 10);
    const int count = std::atoi(argv[6]), fps = std::atoi(argv[7]);
    const int max_allowed = std::atoi(argv[8]);
    const double mean_allowed = std::atof(argv[9]);
    std::ifstream frames(argv[3], std::ios::binary);
    const host::Layout layout = host::layout_picture(width, height);
    std::vector<std::uint8_t> decoded(static_cast<std::size_t>(width) * height * 3);
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(width) * height, 0);
    host::Scaler scaler;
    int worst = 0;
    double total = 0;
    std::uint64_t channels = 0;
    for (int k = 0; k < count; ++k) {
        if (!frames.read(reinterpret_cast<char*>(decoded.data()),
                         static_cast<std::streamsize>(decoded.size()))) {
            std::fprintf(stderr, "the video has only %d frames, not %d\n", k, count);
            return 1;
        }
        char name[32];
        const std::uint64_t refresh = refresh_of(first, fps, static_cast<std::uint64_t>(k));
        std::snprintf(name, sizeof name, "/frame-%06llu.png",
                      static_cast<unsigned long long>(refresh));
        Image png;
        if (!read_png(dir + name, png)) {
            std::fprintf(stderr, "cannot read %s%s\n", dir.c_str(), name);
            return 1;
        }
        if (nearest) {
            sample_nearest(png, width, height, expected);
        } else {
            scaler.configure(png.width, png.height, layout);
            scaler.scale(png.xrgb.data(), expected.data() + layout.y * width + layout.x, width);
        }
        int frame_worst = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            for (int c = 0; c < 3; ++c) {
                const int want = static_cast<int>((expected[i] >> (16 - 8 * c)) & 0xFF);
                const int got = decoded[i * 3 + static_cast<std::size_t>(c)];
                const int difference = std::abs(want - got);
                frame_worst = std::max(frame_worst, difference);
                total += difference;
                ++channels;
            }
        }
        if (frame_worst > worst) {
            std::printf("frame %d (refresh %llu): largest difference %d\n", k,
                        static_cast<unsigned long long>(refresh), frame_worst);
        }
        worst = std::max(worst, frame_worst);
    }
    const double mean = total / static_cast<double>(channels);
    std::printf("%d frames: largest difference %d, mean %.3f\n", count, worst, mean);
    return worst <= max_allowed && mean <= mean_allowed ? 0 : 1;
}
