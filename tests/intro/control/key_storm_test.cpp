// A storm of keys does not end the show: only the release of Esc (81h) does, and it still does
// after the storm.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tools/intro_run.h"

namespace {

using control_tests::IntroRun;
using control_tests::seconds;

constexpr std::uint8_t esc_release = 0x81;
constexpr std::uint8_t space = 0x39;

// 10,000 scancodes of every value but 81h, at random times from 1 s to 21 s.
std::vector<host::ScriptedKey> key_storm() {
    std::mt19937 random(7);
    std::uniform_int_distribution<pc::PitTime> time(seconds(1), seconds(21));
    std::uniform_int_distribution<int> code(0, 0xFE);
    std::vector<host::ScriptedKey> keys;
    for (int i = 0; i < 10'000; ++i) {
        const int value = code(random);
        keys.push_back(
            {time(random), static_cast<std::uint8_t>(value >= esc_release ? value + 1 : value)});
    }
    return keys;
}

// The last picture at 22 s: the keys other than Esc must leave it as it would be without them.
pc::Picture picture_at_22_s(std::vector<host::ScriptedKey> keys) {
    const std::size_t key_count = keys.size();
    IntroRun run({.time_of_day = 0}, std::move(keys), seconds(22));
    pc::Picture last;
    run.pc.host.on_picture([&last](const pc::Picture& picture) { last = picture; });
    EXPECT_EQ(run.run(), std::nullopt);
    EXPECT_EQ(run.pc.machine.keyboard().received(), key_count);
    return last;
}

TEST(KeyStorm, DoesNotEndTheShowNorChangeIt) {
    const pc::Picture calm = picture_at_22_s({});
    const pc::Picture stormy = picture_at_22_s(key_storm());
    EXPECT_EQ(stormy.refresh, calm.refresh);
    EXPECT_EQ(stormy.kind, pc::Picture::Kind::graphics);
    EXPECT_TRUE(stormy.pixels == calm.pixels);
    EXPECT_TRUE(stormy.dac == calm.dac);
}

TEST(KeyStorm, TheEscReleaseAfterItStillEndsTheShow) {
    auto keys = key_storm();
    keys.push_back({seconds(22), esc_release});
    keys.push_back({seconds(30), space});  // past the zoom: ends the end screen
    IntroRun run({.time_of_day = 0}, keys, seconds(40));
    EXPECT_EQ(run.run(), 0);
    EXPECT_GE(run.pc.machine.time(), seconds(30));
    EXPECT_LT(run.pc.machine.time(), seconds(31));
}

}  // namespace
