// The picture drawn by an X server's nearest sampling, as ServerScaling plans it, against the
// scaler's own pixels: the server is played here by the sampling RENDER does (the transform in
// 16.16 fixed point, each output pixel's centre, floored), over pictures that change in parts.
#include "host/realtime/server_scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "host/realtime/scaler.h"
#include "host/realtime/scaling.h"

namespace {

using host::Scaler;
using host::ServerScaling;

// The source pixel that nearest sampling through a 16.16 step takes for output pixel `o`.
int sampled(int o, std::int32_t step) {
    const std::int64_t centre = (static_cast<std::int64_t>(o) << 16) + 0x8000;
    const std::int64_t position = (centre * step + 0x8000) >> 16;
    return static_cast<int>((position - 1) >> 16);
}

// The window as the server leaves it after the requests of one picture.
class Server {
  public:
    Server(const ServerScaling& scaling, const host::Layout& layout, int picture_width)
        : scaling_(scaling),
          layout_(layout),
          picture_width_(picture_width),
          window_(static_cast<std::size_t>(layout.width) * layout.height, 0xDEADBEEF) {}

    void draw(const std::vector<std::uint32_t>& picture, const std::vector<Scaler::Span>& changed) {
        const ServerScaling::Work work = scaling_.work_for(changed);
        const auto at = [&](int row, int column) {
            return picture[static_cast<std::size_t>(row) * picture_width_ + column];
        };
        for (const Scaler::Rect& rect : work.sampled) {
            for (int y = rect.top; y < rect.bottom; ++y) {
                for (int x = rect.columns.begin; x < rect.columns.end; ++x) {
                    pixel(x, y) =
                        at(sampled(y, scaling_.row_step()), sampled(x, scaling_.column_step()));
                }
            }
        }
        // The mixed rows, made at the picture's width and widened.
        for (const ServerScaling::Remix& remix : work.mixed) {
            const ServerScaling::Mix& mix = scaling_.mixes()[remix.index];
            std::vector<std::uint32_t> row(static_cast<std::size_t>(picture_width_));
            host::mix_rows(&picture[static_cast<std::size_t>(mix.first) * picture_width_],
                           &picture[static_cast<std::size_t>(mix.second) * picture_width_],
                           mix.weight, row.data(), picture_width_);
            for (int x = remix.columns.begin; x < remix.columns.end; ++x) {
                pixel(x, mix.output_row) = row[sampled(x, scaling_.column_step())];
            }
        }
    }
    const std::vector<std::uint32_t>& window() const { return window_; }

  private:
    std::uint32_t& pixel(int x, int y) {
        return window_[static_cast<std::size_t>(y) * layout_.width + x];
    }
    const ServerScaling& scaling_;
    host::Layout layout_;
    int picture_width_;
    std::vector<std::uint32_t> window_;
};

struct Case {
    int picture_width, picture_height, window_width, window_height;
};

class ServerScalingMatchesTheScaler : public testing::TestWithParam<Case> {};

// Drawn whole and then only where pictures change (small patches, whole rows, single pixels),
// the window holds the scaler's pixels after every picture.
TEST_P(ServerScalingMatchesTheScaler, PictureAfterPicture) {
    const Case c = GetParam();
    const host::Layout layout = host::layout_picture(c.window_width, c.window_height);
    const std::optional<ServerScaling> scaling =
        ServerScaling::plan(c.picture_width, c.picture_height, layout);
    ASSERT_TRUE(scaling);
    std::mt19937 random(11);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(c.picture_width) *
                                       c.picture_height);
    for (std::uint32_t& pixel : picture) {
        pixel = random() & 0xFFFFFF;
    }
    Server server(*scaling, layout, c.picture_width);
    server.draw(picture, std::vector<Scaler::Span>(static_cast<std::size_t>(c.picture_height),
                                                   {0, c.picture_width}));
    Scaler scaler;
    scaler.configure(c.picture_width, c.picture_height, layout);
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(layout.width) * layout.height);
    scaler.scale(picture.data(), expected.data(), layout.width);
    ASSERT_EQ(server.window(), expected) << "drawn whole";

    for (int step = 0; step < 40; ++step) {
        const std::vector<std::uint32_t> before = picture;
        const int patches = 1 + static_cast<int>(random() % 4);
        for (int patch = 0; patch < patches; ++patch) {
            const int kind = static_cast<int>(random() % 3);
            const int width = kind == 0 ? 1 : kind == 1 ? c.picture_width : 1 + random() % 40;
            const int height = kind == 0 ? 1 : 1 + static_cast<int>(random() % 12);
            const int left = static_cast<int>(random() % (c.picture_width - width + 1));
            const int top = static_cast<int>(random() % (c.picture_height - height + 1));
            const std::uint32_t colour = random() & 0xFFFFFF;
            for (int y = top; y < top + height; ++y) {
                for (int x = left; x < left + width; ++x) {
                    picture[static_cast<std::size_t>(y) * c.picture_width + x] = colour;
                }
            }
        }
        std::vector<Scaler::Span> changed(static_cast<std::size_t>(c.picture_height), {0, 0});
        for (int y = 0; y < c.picture_height; ++y) {
            for (int x = 0; x < c.picture_width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * c.picture_width + x;
                if (picture[i] != before[i]) {
                    changed[y] = changed[y].empty() ? Scaler::Span{x, x + 1}
                                                    : Scaler::Span{changed[y].begin, x + 1};
                }
            }
        }
        server.draw(picture, changed);
        scaler.scale(picture.data(), expected.data(), layout.width);
        ASSERT_EQ(server.window(), expected) << "after picture " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(WholeNumberWidths, ServerScalingMatchesTheScaler,
                         testing::Values(Case{320, 200, 960, 720}, Case{320, 200, 640, 480},
                                         Case{320, 200, 320, 240}, Case{320, 200, 1280, 1024},
                                         Case{320, 200, 1920, 1440}, Case{720, 400, 1440, 1080},
                                         Case{720, 400, 720, 540}));

// Where the server's sampling cannot give the scaler's pixels, there is no plan: columns that
// mix two source columns, and a window smaller than the picture.
TEST(ServerScaling, NoPlanWhereColumnsMixOrTheWindowIsSmaller) {
    struct Refused {
        int picture_width, picture_height, window_width, window_height;
    };
    for (const Refused r : {Refused{720, 400, 960, 720}, Refused{320, 200, 700, 500},
                            Refused{320, 200, 1024, 768}, Refused{720, 400, 360, 270}}) {
        EXPECT_FALSE(ServerScaling::plan(r.picture_width, r.picture_height,
                                         host::layout_picture(r.window_width, r.window_height)))
            << r.picture_width << "x" << r.picture_height << " in " << r.window_width << "x"
            << r.window_height;
    }
}

}  // namespace
