// Compares two long sequences (pixels, samples, bytes) and, when they differ, says where: the
// sizes, how many elements differ and the first few of them, instead of printing both whole.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <sstream>
#include <type_traits>

namespace testing_support {

namespace detail {
template <typename T>
auto printable(const T& value) {
    if constexpr (std::is_integral_v<T> && sizeof(T) == 1) {
        return static_cast<int>(value);  // a byte as a number, not a character
    } else {
        return testing::PrintToString(value);
    }
}
}  // namespace detail

template <typename Expected, typename Actual>
testing::AssertionResult same_elements(const Expected& expected, const Actual& actual) {
    const auto expected_size = static_cast<std::size_t>(std::size(expected));
    const auto actual_size = static_cast<std::size_t>(std::size(actual));
    const std::size_t common = std::min(expected_size, actual_size);
    std::size_t differing = 0;
    std::ostringstream first;
    auto e = std::begin(expected);
    auto a = std::begin(actual);
    for (std::size_t i = 0; i < common; ++i, ++e, ++a) {
        if (*e == *a) {
            continue;
        }
        if (++differing <= 5) {
            first << "\n  [" << i << "] expected " << detail::printable(*e) << ", got "
                  << detail::printable(*a);
        }
    }
    if (differing == 0 && expected_size == actual_size) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    if (expected_size != actual_size) {
        failure << expected_size << " elements expected, " << actual_size << " given; ";
    }
    failure << differing << " of the first " << common << " differ" << first.str();
    return failure;
}

}  // namespace testing_support
