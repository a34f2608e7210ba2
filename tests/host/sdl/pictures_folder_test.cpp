// The screenshots' folder from the environment or the desktop's user-dirs.dirs, and the fallbacks
// without them.
#include "host/sdl/pictures_folder.h"
#include "tools/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class PicturesFolder : public testing::Test {
  protected:
    void SetUp() override { fs::create_directories(root_ / "home" / ".config"); }

    fs::path home() const { return root_ / "home"; }
    void write_user_dirs(const fs::path& config, const std::string& text) {
        fs::create_directories(config);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the folder is looked up. Opening truncates, so each case replaces the last one's file.
        std::ofstream(config / "user-dirs.dirs") << text;
    }

    const test::ScratchFolder scratch_{"varnsel-pictures-"};
    const fs::path& root_ = scratch_.path();
};

TEST_F(PicturesFolder, FromUserDirs) {
    struct Case {
        const char* file;
        fs::path expected_below_home;  // empty: the absolute path below
        fs::path expected_absolute;
    };
    // Bilder and the others are never created: a folder named in the file is returned whether or
    // not it exists.
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder", {}},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/a b/c\"\n", "a b/c", {}},
        {"XDG_PICTURES_DIR=\"/srv/shots\"\n", {}, "/srv/shots"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", ".", {}},
        // Neither form: not taken, so the fallback (the home folder here) is.
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ".", {}},
        {"#XDG_PICTURES_DIR=\"$HOME/Old\"\n", ".", {}},
    };
    for (const Case& c : cases) {
        write_user_dirs(home() / ".config", c.file);
        const auto folder = host::pictures_folder({home(), {}});
        ASSERT_TRUE(folder) << c.file;
        const fs::path expected =
            c.expected_absolute.empty() ? home() / c.expected_below_home : c.expected_absolute;
        // Makes "home/." equal to "home", and accepts paths that do not exist.
        EXPECT_EQ(fs::weakly_canonical(*folder), fs::weakly_canonical(expected)) << c.file;
    }
}

TEST_F(PicturesFolder, XdgConfigHomeWhenAbsolute) {
    // $HOME still means the home folder, wherever the file itself lies.
    write_user_dirs(root_ / "config", "XDG_PICTURES_DIR=\"$HOME/Shots\"\n");
    EXPECT_EQ(host::pictures_folder({home(), root_ / "config"}), home() / "Shots");
    // A relative one is ignored: ~/.config (with no file here) and then the fallbacks.
    EXPECT_EQ(host::pictures_folder({home(), "config"}), home());
}

// XDG_PICTURES_DIR set in the environment comes before user-dirs.dirs, and without a home folder
// too; a relative one is ignored.
TEST_F(PicturesFolder, FromTheEnvironmentFirst) {
    write_user_dirs(home() / ".config", "XDG_PICTURES_DIR=\"$HOME/FromFile\"\n");
    EXPECT_EQ(host::pictures_folder({home(), {}, root_ / "Shots"}), root_ / "Shots");
    EXPECT_EQ(host::pictures_folder({{}, {}, root_ / "Shots"}), root_ / "Shots");
    EXPECT_EQ(host::pictures_folder({home(), {}, "Shots"}), home() / "FromFile");
    EXPECT_EQ(host::pictures_folder({home(), {}, {}}), home() / "FromFile");
}

TEST_F(PicturesFolder, WithoutUserDirs) {
    EXPECT_EQ(host::pictures_folder({home(), {}}), home());
    // Made only after the first check: its existence is what moves the fallback from home to
    // Pictures.
    fs::create_directories(home() / "Pictures");
    EXPECT_EQ(host::pictures_folder({home(), {}}), home() / "Pictures");
    EXPECT_EQ(host::pictures_folder({{}, {}}), std::nullopt);
}

TEST_F(PicturesFolder, WindowsOwnPicturesFolderComesFirst) {
    write_user_dirs(home() / ".config", "XDG_PICTURES_DIR=\"$HOME/Shots\"\n");
    const fs::path pictures = root_ / "Users" / "a" / "Pictures";
    EXPECT_EQ(host::pictures_folder({home(), {}, root_ / "Shots", {{}, pictures}}), pictures);
}

}  // namespace
