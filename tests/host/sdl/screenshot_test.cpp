// Screenshots taken in the same second by programs side by side each keep a name of their own:
// none is written over another's.
#include "host/sdl/screenshot.h"
#include "tools/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(Screenshot, ManyAtOnceEachTakeANameOfTheirOwn) {
    const test::ScratchFolder scratch("varnsel-shots-");
    const fs::path& root = scratch.path();
    fs::create_directories(root / "home" / "Pictures");
    // The config folder is never created, so no user-dirs.dirs can point elsewhere and the shots
    // land in home/Pictures, counted below.
    const host::UserFolders folders{root / "home", root / "config"};
    pc::Picture picture;
    picture.kind = pc::Picture::Kind::graphics;

    constexpr int writers = 8, shots_each = 6;
    // Sized before any thread starts: each writer appends only to its own inner vector, so no lock
    // is needed.
    std::vector<std::vector<std::string>> written(writers);
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        // `w` is copied because the loop goes on changing it while the thread runs.
        threads.emplace_back([&, w] {
            for (int n = 0; n < shots_each; ++n) {
                const auto path = host::write_screenshot(picture, {320, 240}, folders);
                // A failure is kept as text in the path's place and reported after the joins.
                written[w].push_back(path ? path.value() : "failed: " + path.reason());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<std::string> names;
    for (const auto& paths : written) {
        for (const std::string& path : paths) {
            EXPECT_EQ(path.rfind("failed", 0), std::string::npos) << path;
            names.insert(path);
        }
    }
    // The set folds equal names together, so one name handed out twice would leave 47 of the 48.
    EXPECT_EQ(names.size(), std::size_t{writers * shots_each});
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(root / "home" / "Pictures")) {
        files += 1;
        EXPECT_GT(entry.file_size(), 0u) << entry.path();
    }
    // A leftover partial file would make this more than 48.
    EXPECT_EQ(files, std::size_t{writers * shots_each});
}

}  // namespace
