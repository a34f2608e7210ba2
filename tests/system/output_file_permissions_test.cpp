// Files written whole or not at all: a file that is replaced keeps its permissions.
#include "system/output_file.h"
#include "tools/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// For each mode a file is created, given that mode, replaced, then replaced again through a
// symbolic link, with the mode read back after each write.
TEST(OutputFilePermissions, AReplacedFileKeepsItsPermissions) {
    const test::ScratchFolder scratch("varnsel-output-");
    const fs::path& root = scratch.path();
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    for (const mode_t mode : {0600, 0640, 0644, 0660, 0700, 0755}) {
        // The mode is printed in decimal, so 0600 gives "file-384"; each round has its own file
        // and link.
        const fs::path path = root / ("file-" + std::to_string(mode));
        std::ofstream(path) << "old";
        // Set by chmod because the umask may take bits away from a newly created file's mode, but
        // not from chmod's.
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(sys::write_file(path.string(), bytes));
        struct stat seen {};
        ASSERT_EQ(::stat(path.c_str(), &seen), 0);
        // The mask drops the file type bits that st_mode also carries.
        EXPECT_EQ(seen.st_mode & 07777, mode) << path;
        EXPECT_EQ(fs::file_size(path), sizeof bytes);
        // Through a link too: the target keeps its own.
        const fs::path link = root / ("link-" + std::to_string(mode));
        // A relative target is looked up from the link's own folder, so the bare file name is
        // enough.
        fs::create_symlink(path.filename(), link);
        ASSERT_TRUE(sys::write_file(link.string(), bytes));
        // stat follows the link, so this is the target's mode; is_symlink below looks at the link
        // itself.
        ASSERT_EQ(::stat(path.c_str(), &seen), 0);
        EXPECT_EQ(seen.st_mode & 07777, mode) << link;
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

}  // namespace
