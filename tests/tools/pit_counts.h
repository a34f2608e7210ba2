// A real duration as the machine's clock counts it, for tests that drive the real clock.
#pragma once

#include <chrono>

#include "pc/timing.h"

namespace test_support {

constexpr pc::PitTime pit_counts(std::chrono::nanoseconds duration) {
    return pc::nanoseconds_to_counts(duration.count());
}

}  // namespace test_support
