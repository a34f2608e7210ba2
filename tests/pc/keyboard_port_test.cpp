// The keyboard controller's data port holds the last scancode received, whatever reads it; a
// poll of the port waits until the next key comes.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "door/hardware.h"
#include "tools/test_machine.h"

namespace {

using testing_support::TestMachine;

// A little before the whole millisecond, so that waits of whole milliseconds surely pass it.
constexpr pc::PitTime at_ms(int ms) {
    return pc::milliseconds_to_counts(ms) - 100;
}

TEST(KeyboardPort, HoldsTheLastScancode) {
    TestMachine pc(
        {.fm_chip_present = false, .time_of_day = 0, .keyboard_data = 0x9C},
        {{at_ms(1000), 0x1E}, {at_ms(1500), 0x9E}, {at_ms(2000), 0x01}, {at_ms(2500), 0x81}});
    struct Case {
        int ms;
        std::uint8_t data;
    };
    const Case cases[] = {
        {0, 0x9C},    {999, 0x9C},  {1000, 0x1E}, {1200, 0x1E}, {1500, 0x9E},
        {2200, 0x01}, {2500, 0x81}, {3000, 0x81}, {9000, 0x81},
    };
    int now = 0;
    for (const Case& c : cases) {
        intro::hw::wait_milliseconds(static_cast<std::uint16_t>(c.ms - now));
        now = c.ms;
        EXPECT_EQ(intro::hw::in_port(0x60), c.data) << "at " << c.ms << " ms";
        // Another door call between the reads, so the second one is not taken for a poll loop
        // that may wait for the next event.
        intro::hw::in_port(0x21);
        EXPECT_EQ(intro::hw::in_port(0x60), c.data) << "read again at " << c.ms << " ms";
    }
}

TEST(KeyboardPort, APollEndsWhenTheKeyComes) {
    TestMachine pc({.fm_chip_present = false, .time_of_day = 0},
                   {{100'000, 0x1E}, {200'000, 0x9E}});
    EXPECT_EQ(intro::hw::in_port(0x60), 0x9C);  // Enter's release, from the command line
    for (const auto& [before, key, time] :
         {std::tuple{0x9C, 0x1E, 100'000}, std::tuple{0x1E, 0x9E, 200'000}}) {
        std::uint8_t value = 0;
        while ((value = intro::hw::in_port(0x60)) == before) {
        }
        EXPECT_EQ(value, key);
        EXPECT_EQ(pc.machine.time(), time);
    }
}

}  // namespace
