// The remembered settings: the file's lines as a person may write them, the lines it refuses,
// where it lives, and how it and the command line make a run's options and what is written back.
#include "host/sdl/settings_file.h"
#include "tools/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using host::Settings;
using host::WindowPlace;
using host::WindowSize;

TEST(SettingsFile, ReadsWhatAPersonWrites) {
    struct Case {
        const char* text;
        Settings expected;
    };
    const Case cases[] = {
        {"", {}},
        {"# nothing but a comment\n\n   \n", {}},
        {"volume = 20 # quiet at night\n  # window = 640x480\n", {{}, {}, {}, 20}},
        {"window = 960x720\nplace = 32,24\nfullscreen = no\nvolume = 100\n",
         {WindowSize{960, 720}, WindowPlace{32, 24}, false, 100}},
        {"  window=640x480  \r\nfullscreen =yes\r\n", {WindowSize{640, 480}, {}, true, {}}},
        {"place = -1920, 0\nvolume = 0", {{}, WindowPlace{-1920, 0}, {}, 0}},
        {"volume = 50\nvolume = 150\n", {{}, {}, {}, 150}},  // the last one counts
    };
    for (const Case& c : cases) {
        const auto parsed = host::parse_settings(c.text);
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.reason();
        EXPECT_EQ(parsed.value(), c.expected) << c.text;
        // What is written reads back the same.
        const auto again = host::parse_settings(host::settings_text(parsed.value()));
        ASSERT_TRUE(again);
        EXPECT_EQ(again.value(), c.expected) << host::settings_text(parsed.value());
    }
}

TEST(SettingsFile, RefusesABrokenLineByItsNumber) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"window 960x720\n", "line 1: not 'key = value'"},
        {"\n# ok\nwindow = big\n", "line 3: window: 'big' is not WIDTHxHEIGHT"},
        {"window = 100x100\n", "line 1: window: '100x100' is not"},
        {"window = 99999x480\n", "line 1: window: '99999x480' is not"},
        {"place = 1,\n", "line 1: place: '1,' is not X,Y"},
        {"place = 2000000,0\n", "line 1: place: '2000000,0' is not X,Y"},
        {"fullscreen = true\n", "line 1: fullscreen: 'true' is not yes or no"},
        {"volume = 201\n", "line 1: volume: '201' is not a whole number from 0 to 200"},
        {"volume = -5\n", "line 1: volume: '-5' is not"},
        {"scale = 2\n", "line 1: unknown key 'scale'"},
        {"=\n", "line 1: unknown key ''"},
    };
    for (const Case& c : cases) {
        const auto parsed = host::parse_settings(c.text);
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_EQ(parsed.reason().rfind(c.reason, 0), 0u) << parsed.reason();
    }
}

TEST(SettingsFile, LivesInTheConfigFolder) {
    using host::UserFolders;
    // "/cfg" is absolute on POSIX alone; on Windows a drive makes it so.
    const fs::path config = fs::absolute("/cfg");
    EXPECT_EQ(host::settings_path(UserFolders{"/home/a", config}),
              config / "varnsel" / "intro.conf");
    EXPECT_EQ(host::settings_path(UserFolders{"/home/a", ""}),
              fs::path("/home/a/.config/varnsel/intro.conf"));
    // A relative XDG_CONFIG_HOME is ignored, as the base directory rules say.
    EXPECT_EQ(host::settings_path(UserFolders{"/home/a", "cfg"}),
              fs::path("/home/a/.config/varnsel/intro.conf"));
    EXPECT_EQ(host::settings_path(UserFolders{"", ""}), std::nullopt);
    // Where Windows keeps the user's settings, that folder wins over the rest.
    const fs::path app_data = fs::absolute("/users/a/AppData/Roaming");
    EXPECT_EQ(host::settings_path(UserFolders{"/home/a", config, {}, {app_data, {}}}),
              app_data / "Varnsel" / "intro.conf");
}

TEST(SettingsFile, TheCommandLineWinsForItsRunAndIsNotWrittenBack) {
    const Settings remembered{WindowSize{640, 480}, WindowPlace{10, 20}, true, 50};
    const Settings at_exit{WindowSize{800, 600}, WindowPlace{5, 5}, false, 50};

    host::IntroOptions none;
    const host::IntroOptions from_file = host::with_settings(none, remembered);
    EXPECT_EQ(from_file.window, (WindowSize{640, 480}));
    EXPECT_EQ(from_file.place, (WindowPlace{10, 20}));
    EXPECT_TRUE(from_file.fullscreen);
    EXPECT_EQ(from_file.volume(), 50);
    // Nothing on the command line: the run's state is written.
    EXPECT_EQ(host::settings_to_write(remembered, none, at_exit), at_exit);

    host::IntroOptions given;
    given.scale = 2;
    given.fullscreen = true;
    given.volume_percent = 150;
    const host::IntroOptions run = host::with_settings(given, remembered);
    EXPECT_EQ(run.window, std::nullopt);
    EXPECT_EQ(run.scale, 2);
    EXPECT_EQ(run.place, std::nullopt);
    EXPECT_EQ(run.volume(), 150);
    // What the command line gave keeps the file's value.
    const Settings written = host::settings_to_write(remembered, given, at_exit);
    EXPECT_EQ(written.window, remembered.window);
    EXPECT_EQ(written.place, remembered.place);
    EXPECT_EQ(written.fullscreen, remembered.fullscreen);
    EXPECT_EQ(written.volume, remembered.volume);

    // Without a file: the default volume.
    EXPECT_EQ(host::with_settings(none, {}).volume(), host::IntroOptions::default_volume);
}

TEST(SettingsFile, AMissingFileHoldsNothingAndABadOneIsRefused) {
    const test::ScratchFolder scratch("varnsel-settings-");
    const fs::path& root = scratch.path();
    const auto missing = host::read_settings(root / "none" / "intro.conf");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing.value(), Settings{});
    // Too long to be settings: refused, not read to the end.
    std::ofstream(root / "huge.conf") << std::string(100'000, '#');
    EXPECT_FALSE(host::read_settings(root / "huge.conf"));

    // Written, its folder made, and read back.
    const fs::path path = root / "varnsel" / "intro.conf";
    const Settings settings{WindowSize{700, 500}, WindowPlace{0, 0}, false, 120};
    ASSERT_TRUE(host::write_settings(path, settings));
    const auto read = host::read_settings(path);
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read.value(), settings);
    // A folder that cannot be made (a file is in its way): fails, and nothing is written.
    std::ofstream(root / "blocked") << "x";
    EXPECT_FALSE(host::write_settings(root / "blocked" / "intro.conf", settings));
}

TEST(SettingsFile, WritingKeepsWhatAPersonWroteIntoIt) {
    const Settings settings{WindowSize{800, 600}, WindowPlace{5, 6}, true, 90};
    struct Case {
        const char* before;
        Settings settings;
        const char* after;
    };
    const Case cases[] = {
        // Comments and blank lines where they were; each value in its own line's place.
        {"# my big screen\nvolume = 20  # quiet at night\n\n   # the window:\nwindow = 640x480\n",
         settings,
         "# my big screen\nvolume = 90  # quiet at night\n\n   # the window:\nwindow = "
         "800x600\nplace = 5,6\n"
         "fullscreen = yes\n"},
        // A repeated key keeps its first place; a last line without its end gets one.
        {"volume = 1\r\n# x\nvolume = 2\n#end", settings,
         "volume = 90\n# x\n#end\nwindow = 800x600\nplace = 5,6\nfullscreen = yes\n"},
        // A key with nothing to write goes; the rest stays.
        {"#a\nplace = 1,1\nvolume = 3\n", Settings{{}, {}, {}, 7}, "#a\nvolume = 7\n"},
        // A new file: what it is, then the settings.
        {"", Settings{{}, {}, false, {}}, nullptr},
    };
    for (const Case& c : cases) {
        const std::string after = host::updated_settings_text(c.before, c.settings);
        if (c.after != nullptr) {
            EXPECT_EQ(after, c.after) << c.before;
        } else {
            EXPECT_EQ(after, host::settings_text(c.settings));
            EXPECT_TRUE(after.starts_with("# varnsel-intro's settings")) << after;
        }
        const auto parsed = host::parse_settings(after);
        ASSERT_TRUE(parsed) << after;
        EXPECT_EQ(parsed.value(), c.settings) << after;
    }

    // In the file itself: its comments stay.
    const test::ScratchFolder scratch("varnsel-kept-");
    const fs::path& root = scratch.path();
    const fs::path path = root / "intro.conf";
    std::ofstream(path) << cases[0].before;
    ASSERT_TRUE(host::write_settings(path, settings));
    std::stringstream written;
    written << std::ifstream(path).rdbuf();
    EXPECT_EQ(written.str(), cases[0].after);
    // A file broken by the time it is written is left as it is.
    std::ofstream(path) << "# mine\nvolume = loud\n";
    EXPECT_FALSE(host::write_settings(path, settings));
    written.str("");
    written << std::ifstream(path).rdbuf();
    EXPECT_EQ(written.str(), "# mine\nvolume = loud\n");
}

}  // namespace
