// The window's volume keys: 10 points a press within 0 to 200, mute beside the level, and which
// of them the settings file is to hear of.
#include "host/sdl/volume_level.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::VolumeLevel;
using Change = void (VolumeLevel::*)();
// Pointers to members let a row list its key presses as plain data, which the loop below applies
// in order to a fresh level.
constexpr Change up = &VolumeLevel::raise;
constexpr Change down = &VolumeLevel::lower;
constexpr Change mute = &VolumeLevel::toggle_mute;

TEST(VolumeLevel, TenPointsAPressWithinTheRangeOfVolume) {
    struct Case {
        const char* what;
        int start;
        std::vector<Change> presses;
        int percent, heard;
        bool changed;
    };
    // In the third row, 195 plus 10 would be 205: the first press has to stop at 200 and the
    // second has to leave it there.
    const Case cases[] = {
        {"F10", 100, {up}, 110, 110, true},
        {"F9", 100, {down}, 90, 90, true},
        {"not past 200", 195, {up, up}, 200, 200, true},
        {"not below 0", 5, {down, down}, 0, 0, true},
        {"from the top down", 200, {down}, 190, 190, true},
        {"F8: silent, the level kept, and not a change of it", 70, {mute}, 70, 0, false},
        {"F8 twice: heard again", 70, {mute, mute}, 70, 70, false},
        {"a change of the level while muted is heard", 70, {mute, up}, 80, 80, true},
        {"no key", 150, {}, 150, 150, false},
    };
    for (const Case& c : cases) {
        VolumeLevel level(c.start);
        for (const Change press : c.presses) {
            (level.*press)();
        }
        EXPECT_EQ(level.percent(), c.percent) << c.what;
        EXPECT_EQ(level.heard(), c.heard) << c.what;
        // Muted has no column of its own: it is expected where nothing is heard though the level
        // is above 0. The F8 row hears 0 of 70, so it is muted; 5 lowered to 0 is silent too, but
        // not muted.
        EXPECT_EQ(level.muted(), c.heard == 0 && c.percent != 0) << c.what;
        EXPECT_EQ(level.changed(), c.changed) << c.what;
    }
}

}  // namespace
