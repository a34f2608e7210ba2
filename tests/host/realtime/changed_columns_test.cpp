// The part of a row the window draws again: from the first to the last pixel that changed,
// found a word at a time, so a change at any byte of a word, or in the tail shorter than a
// word, must still be found.
#include "host/realtime/changed_columns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(ChangedColumns, SpansTheFirstToTheLastChangeAtAnyByte) {
    for (const int width : {1, 7, 8, 9, 16, 17, 320}) {
        const std::vector<std::uint8_t> before(static_cast<std::size_t>(width), 5);
        EXPECT_TRUE(host::changed_columns(before.data(), before.data(), width).empty()) << width;
        for (int first = 0; first < width; ++first) {
            for (int last = first; last < width; ++last) {
                std::vector<std::uint8_t> now = before;
                now[first] = 6;
                now[last] = 7;
                const host::Scaler::Span span =
                    host::changed_columns(now.data(), before.data(), width);
                ASSERT_EQ(span.begin, first) << width << " " << first << " " << last;
                ASSERT_EQ(span.end, last + 1) << width << " " << first << " " << last;
            }
        }
    }
}

TEST(ChangedColumns, CountsWholePixelsWhereOneByteOfThemChanged) {
    const std::vector<std::uint32_t> before(11, 0x00102030);
    struct Case {
        int pixel;
        std::uint32_t now;
    };
    for (const Case c : {Case{0, 0x00102031}, Case{3, 0x00112030}, Case{10, 0x01102030},
                         Case{10, 0x00102130}, Case{5, 0x00FFFFFF}}) {
        std::vector<std::uint32_t> now = before;
        now[c.pixel] = c.now;
        const host::Scaler::Span span = host::changed_columns(now.data(), before.data(), 11);
        EXPECT_EQ(span.begin, c.pixel) << c.pixel << " " << std::hex << c.now;
        EXPECT_EQ(span.end, c.pixel + 1) << c.pixel << " " << std::hex << c.now;
    }
}

}  // namespace
