// The program run twice in one process, as a test program or a host that restarts it would:
// its variables go back to their load-time values, so the second run shows what the first did.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/intro_run.h"

namespace {

using control_tests::IntroRun;
using control_tests::seconds;

struct Seen {
    std::optional<int> status;
    pc::PitTime end = 0;
    std::vector<std::uint64_t> pictures;  // a print of every picture
};

// FNV-1a over what a picture shows.
std::uint64_t print(const pc::Picture& picture) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    const auto add = [&hash](const auto& bytes) {
        for (const auto byte : bytes) {
            hash = (hash ^ static_cast<std::uint8_t>(byte)) * 0x100000001B3u;
        }
    };
    if (picture.kind == pc::Picture::Kind::graphics) {
        add(picture.pixels);
        for (const pc::Rgb6& colour : picture.dac) {
            add(std::array{colour.red, colour.green, colour.blue});
        }
    } else {
        add(picture.cells);
        add(std::array{picture.preset_row_scan});
    }
    return hash;
}

// The show from power-on to its end: Esc at 18 s (a page erased, the spiral reshaped), the zoom,
// the end screen and a key.
Seen run_the_show() {
    IntroRun intro({.time_of_day = 4321},
                   {{seconds(18), 0x01}, {seconds(18.1), 0x81}, {seconds(26), 0x39}}, seconds(40));
    Seen seen;
    intro.pc.host.on_picture(
        [&seen](const pc::Picture& picture) { seen.pictures.push_back(print(picture)); });
    seen.status = intro.run();
    seen.end = intro.pc.machine.time();
    return seen;
}

TEST(SecondRun, ShowsWhatTheFirstShowed) {
    const Seen first = run_the_show();
    ASSERT_EQ(first.status, 0);
    const Seen second = run_the_show();
    EXPECT_EQ(second.status, first.status);
    EXPECT_EQ(second.end, first.end);
    ASSERT_EQ(second.pictures.size(), first.pictures.size());
    for (std::size_t i = 0; i < first.pictures.size(); ++i) {
        ASSERT_EQ(second.pictures[i], first.pictures[i]) << "refresh " << i << " differs first";
    }
}

}  // namespace
