// A live run's moments in the capture's words: the texts as the page's link and the trace give
// them, and each read back by the capture's own options to the very PIT count and scancode.
#include "host/realtime/moment_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/virtual/capture_options.h"

namespace {

TEST(MomentText, SaysTheMomentAsTheCapturesKeyAndReadsBackToIt) {
    struct Case {
        pc::PitTime time;
        std::uint8_t scancode;
        const char* text;
    };
    const Case cases[] = {
        {0, 0x01, "0.000000000:01"},
        {1, 0x81, "0.000000838:81"},  // a single count
        {2, 0x1C, "0.000001676:1C"},
        {pc::pit_hz - 1, 0x9C, "0.999999161:9C"},
        {pc::pit_hz, 0xE0, "1.000000000:E0"},
        {pc::pit_hz + 1, 0x00, "1.000000838:00"},
        {pc::refresh_time(1), 0xFF, "0.014268569:FF"},
        {pc::pit_hz * 7200 + 5, 0x39, "7200.000004190:39"},       // two hours on
        {pc::pit_hz * 86'400 * 11, 0x39, "950400.000000000:39"},  // eleven days on
    };
    for (const Case& c : cases) {
        const std::string text = host::key_text(c.time, c.scancode);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(host::seconds_text(c.time), text.substr(0, text.find(':')));

        const std::vector<std::string_view> arguments{"--key", text};
        const auto parsed = host::parse_capture_command_line(arguments);
        ASSERT_TRUE(parsed) << text << ": " << parsed.reason();
        ASSERT_EQ(parsed->options.keys.size(), 1u);
        EXPECT_EQ(parsed->options.keys[0].time, c.time) << text;
        EXPECT_EQ(parsed->options.keys[0].scancode, c.scancode) << text;
    }
}

}  // namespace
