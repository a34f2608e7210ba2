// The zoom-in exit: which source pixel lands where, that it never reads past the frame, and
// that it shows one frame per refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "intro/effects/zoom.h"
#include "intro/screen/screen.h"
#include "tools/test_machine.h"

namespace {

using intro::screen_height;
using intro::screen_width;
using testing_support::TestMachine;

constexpr int pixel_count = screen_width * screen_height;

// The source offset that zoom_frame read for every screen pixel: the source is filled with the
// low byte of each offset, then with the high byte.
std::vector<std::uint16_t> offsets_read(TestMachine& pc, intro::ScreenBuffer source,
                                        std::uint16_t s) {
    std::vector<std::uint16_t> offsets(pixel_count);
    for (int shift : {0, 8}) {
        for (int i = 0; i < pixel_count; ++i) {
            pc.pixels(source)[i] = static_cast<std::uint8_t>(i >> shift);
        }
        intro::zoom_frame(s, source);
        const std::uint8_t* shown = pc.pixels(intro::screen);
        for (int i = 0; i < pixel_count; ++i) {
            offsets[i] = static_cast<std::uint16_t>(offsets[i] | (shown[i] << shift));
        }
    }
    return offsets;
}

struct MappingCase {
    std::uint16_t s;
    std::function<int(int)> source_column;  // of screen column c
    std::function<int(int)> source_row;     // of screen row r
};

void PrintTo(const MappingCase& mapping, std::ostream* out) {
    *out << "s = " << mapping.s;
}

class ZoomMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ZoomMapping, ShowsTheExpectedSourcePixels) {
    const MappingCase& expected = GetParam();
    TestMachine pc;
    const auto offsets = offsets_read(pc, pc.make_buffer(), expected.s);
    for (int r = 0; r < screen_height; ++r) {
        for (int c = 0; c < screen_width; ++c) {
            const int offset = offsets[r * screen_width + c];
            ASSERT_EQ(offset % screen_width, expected.source_column(c)) << "c " << c << " r " << r;
            ASSERT_EQ(offset / screen_width, expected.source_row(r)) << "c " << c << " r " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ZoomMapping,
    ::testing::Values(
        // The first frame: columns one to one, but rows 0 and 1 both show source row 0.
        MappingCase{65535, [](int c) { return c; }, [](int r) { return r == 0 ? 0 : r - 1; }},
        // Twice the size: row 50 fills three screen rows and row 149 only one.
        MappingCase{32767, [](int c) { return 80 + c / 2; },
                    [](int r) { return r == 0 ? 50 : 50 + (r - 1) / 2; }},
        // The last frame: four source pixels fill the screen, split unevenly between the rows.
        MappingCase{335, [](int c) { return c < 160 ? 159 : 160; },
                    [](int r) { return r < 101 ? 99 : 100; }}),
    [](const auto& test) { return "s" + std::to_string(test.param.s); });

// zoom_frame works with running fractions and carries; the closed form must agree with it.
TEST(Zoom, FrameAgreesWithTheClosedFormAcrossScales) {
    TestMachine pc;
    const intro::ScreenBuffer source = pc.make_buffer();
    for (std::uint32_t s = 0; s <= 65535; s += 4099) {
        for (std::uint16_t scale : {static_cast<std::uint16_t>(s), std::uint16_t{65535}}) {
            const auto offsets = offsets_read(pc, source, scale);
            for (int i = 0; i < pixel_count; ++i) {
                ASSERT_EQ(offsets[i],
                          intro::zoom_source_offset(i % screen_width, i / screen_width, scale))
                    << "s " << scale << " pixel " << i;
            }
        }
    }
}

// The offsets only grow to the right and downwards, so the bottom right pixel reads furthest.
TEST(Zoom, NeverReadsOutsideTheSourceAtAnyScale) {
    int largest_in_exit = 0;
    for (std::uint32_t s = 0; s <= 65535; ++s) {
        const int last = intro::zoom_source_offset(screen_width - 1, screen_height - 1,
                                                   static_cast<std::uint16_t>(s));
        ASSERT_LE(last % screen_width, screen_width - 1) << "s " << s;
        ASSERT_LE(last / screen_width, screen_height - 2) << "s " << s;
        if (s > 300 && (65535 - s) % 200 == 0) {
            largest_in_exit = std::max(largest_in_exit, last);
        }
    }
    EXPECT_EQ(largest_in_exit, 63'679);
}

// Every zoom frame lands in its own refresh: a missing retrace wait would show fewer frames, a
// second one would show each twice.
TEST(Zoom, ExitShowsEachOf327FramesInItsOwnRefresh) {
    TestMachine pc;
    intro::set_mode_13h();
    intro::compose_buffer = pc.make_buffer();
    for (int i = 0; i < pixel_count; ++i) {
        pc.pixels(intro::compose_buffer)[i] = static_cast<std::uint8_t>(i * 7 + i / 320 * 3);
    }
    std::vector<std::vector<std::uint8_t>> shown;
    pc.host.on_picture([&](const pc::Picture& picture) {
        shown.emplace_back(picture.pixels.begin(), picture.pixels.end());
    });

    intro::zoom_exit();
    // The last frame is drawn just after the last retrace and stays: two more refreshes show it.
    pc.machine.advance_to(pc.machine.time() + 2 * pc::counts_per_refresh);

    ASSERT_GE(shown.size(), 327u + 1u);
    const std::size_t first = shown.size() - 327 - 1;
    for (std::size_t i = 0; i < first; ++i) {
        EXPECT_EQ(shown[i], std::vector<std::uint8_t>(pixel_count, 0)) << "refresh " << i;
    }
    for (int k = 0; k < 327 + 1; ++k) {
        const auto s = static_cast<std::uint16_t>(65535 - 200 * std::min(k, 326));
        std::vector<std::uint8_t> expected(pixel_count);
        for (int i = 0; i < pixel_count; ++i) {
            expected[i] = pc.pixels(intro::compose_buffer)[intro::zoom_source_offset(
                i % screen_width, i / screen_width, s)];
        }
        ASSERT_EQ(shown[first + k], expected) << "frame " << k;
    }
}

}  // namespace
