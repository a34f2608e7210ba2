// A real duration as the machine's clock counts it, for tests that drive the real clock.
#pragma once

#include <chrono>

#include "pc/timing.h"

namespace test_support {

constexpr pc::PitTime pit_counts(std::chrono::nanoseconds duration) {
    return duration.count() * pc::pit_hz / 1'000'000'000;
}

}  // namespace test_support
