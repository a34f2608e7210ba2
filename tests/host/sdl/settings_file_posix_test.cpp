// The remembered settings where POSIX files are more than files: a pipe, a device or a folder in
// the file's place is refused at once, and a private file stays private when it is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/sdl/settings_file.h"
#include "tools/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using host::Settings;

TEST(SettingsFilePosix, WhatIsNotARegularFileIsRefused) {
    const test::ScratchFolder scratch("varnsel-settings-posix-");
    const fs::path& root = scratch.path();
    // What is not a regular file is refused at once, never read or waited on (a pipe with no
    // writer would block the start for ever), and is not written over.
    fs::create_directories(root / "folder.conf");
    ASSERT_EQ(::mkfifo((root / "fifo.conf").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* reason;
    };
    const Case unreadable[] = {{root / "folder.conf", "Is a directory"},
                               {root / "fifo.conf", "not a regular file"},
                               {"/dev/null", "not a regular file"},
                               {"/dev/zero", "not a regular file"}};
    for (const Case& c : unreadable) {
        const auto read = host::read_settings(c.path);
        ASSERT_FALSE(read) << c.path;
        EXPECT_EQ(read.reason(), c.path.string() + ": " + c.reason);
        EXPECT_FALSE(host::write_settings(c.path, Settings{{}, {}, {}, 50})) << c.path;
    }
    EXPECT_TRUE(fs::is_fifo(root / "fifo.conf"));
}

TEST(SettingsFilePosix, APrivateFileStaysPrivate) {
    const test::ScratchFolder scratch("varnsel-kept-posix-");
    const fs::path& root = scratch.path();
    const fs::path path = root / "intro.conf";
    std::ofstream(path) << "volume = 20\n";
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(host::write_settings(path, Settings{{}, {}, {}, 90}));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms(0600));
}

}  // namespace
