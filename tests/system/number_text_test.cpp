// Whole numbers written with zeros in front, in the base and letters asked: what printf's
// %0*llu, %0*llx and %0*llX write, which the texts written so far used.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "system/number_text.h"

namespace {

TEST(NumberText, WritesTheDigitsWithZerosInFrontToTheWidth) {
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::uint64_t value;
        int base;
        std::size_t width;
        sys::Letters letters;
        std::string text;
    };
    const Case cases[] = {
        {0, 10, 1, sys::Letters::small, "0"},
        {0, 10, 0, sys::Letters::small, "0"},  // a zero has its digit whatever the width
        {7, 10, 9, sys::Letters::small, "000000007"},
        {999'999'999, 10, 9, sys::Letters::small, "999999999"},
        {1'000'000'000, 10, 9, sys::Letters::small, "1000000000"},  // wider than asked
        {most, 10, 1, sys::Letters::small, "18446744073709551615"},
        {0xAB, 16, 16, sys::Letters::small, "00000000000000ab"},
        {0xCBF29CE484222325, 16, 16, sys::Letters::small, "cbf29ce484222325"},
        {most, 16, 16, sys::Letters::capital, "FFFFFFFFFFFFFFFF"},
        {0x1C, 16, 2, sys::Letters::capital, "1C"},
        {0x1, 16, 2, sys::Letters::capital, "01"},
        {0x3C0, 16, 3, sys::Letters::capital, "3C0"},
        {0x19, 10, 2, sys::Letters::capital, "25"},  // capitals touch only letters
        {most, 2, 1, sys::Letters::small, std::string(64, '1')},
        {35, 36, 1, sys::Letters::capital, "Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sys::number_text(c.value, c.base, c.width, c.letters), c.text)
            << c.value << " in base " << c.base << ", width " << c.width;
    }
    EXPECT_EQ(sys::hex_text(0x9C, 2, sys::Letters::capital), "9C");
    EXPECT_EQ(sys::hex_text(0x9C, 4), "009c");
}

}  // namespace
