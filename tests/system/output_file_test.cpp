// The files the programs write, as both platforms must write them: every byte as it was given
// (no line endings turned), an existing file replaced whole, names in any script, and two
// spellings of one file told to be one.
#include "system/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "system/file_calls.h"
#include "system/utf8_path.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own under the system's temporary one, named after the
// test and removed afterwards. Tests build full UTF-8 paths with path(), write through sys, and
// check the result by reading the bytes back or listing what the folder holds.
class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("varnsel-output-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left its folder, and old files would upset the
        // listings.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const {
        return sys::path_text(folder_ / sys::utf8_path(name));
    }

    // Takes a full path as path() returns it, not a bare name. A file that cannot be opened reads
    // as empty.
    static std::vector<std::uint8_t> read(const std::string& name) {
        std::ifstream in(sys::utf8_path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Lists subfolders too, but does not go into them. The order is whatever the directory
    // iterator gives, so tests compare it only with one name or none.
    std::vector<std::string> left_in_folder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(sys::path_text(entry.path().filename()));
        }
        return names;
    }

    fs::path folder_;
};

// Bytes that a file opened in text mode would change: line feeds, returns, ^Z.
const std::vector<std::uint8_t> awkward_bytes = {'R',  'I',  'F', 'F',  '\n', '\r',
                                                 '\n', 0x1A, 0,   0xFF, '\n', '\n'};

TEST_F(OutputFileTest, EveryByteIsWrittenAsGiven) {
    ASSERT_TRUE(sys::write_file(path("a.wav"), awkward_bytes));
    EXPECT_EQ(read(path("a.wav")), awkward_bytes);
}

TEST_F(OutputFileTest, AnExistingFileIsReplacedWholeAndNothingIsLeftBeside) {
    // Far longer than the 12 bytes that replace it, so a tail left from the old content would
    // show.
    const std::vector<std::uint8_t> longer(1000, '\n');
    ASSERT_TRUE(sys::write_file(path("a.png"), longer));
    ASSERT_TRUE(sys::write_file(path("a.png"), awkward_bytes));
    EXPECT_EQ(read(path("a.png")), awkward_bytes);
    EXPECT_EQ(left_in_folder(), std::vector<std::string>{"a.png"});
}

TEST_F(OutputFileTest, BytesWrittenBeforeAreRewrittenInPlace) {
    auto file = sys::OutputFile::open(path("a.wav"));
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->write(awkward_bytes));
    const std::vector<std::uint8_t> header = {'\n', '\n'};
    // Covers bytes 4 and 5, '\n' and '\r', so only the second really changes.
    ASSERT_TRUE(file->rewrite_at(4, header));
    // This write must land at the end, after byte 11, and not after the rewritten bytes: 14 bytes
    // in all.
    ASSERT_TRUE(file->write(header));
    ASSERT_TRUE(file->commit());
    std::vector<std::uint8_t> expected = awkward_bytes;
    expected[4] = expected[5] = '\n';
    expected.insert(expected.end(), header.begin(), header.end());
    EXPECT_EQ(read(path("a.wav")), expected);
}

TEST_F(OutputFileTest, ANameInAnyScriptIsThatName) {
    const std::string name = path("Bild-\xC3\xA4-\xCE\xA9-\xE6\x97\xA5.png");  // ä, Omega, a CJK
    ASSERT_TRUE(sys::write_file(name, awkward_bytes));
    EXPECT_EQ(read(name), awkward_bytes);
    EXPECT_EQ(left_in_folder(),
              std::vector<std::string>{"Bild-\xC3\xA4-\xCE\xA9-\xE6\x97\xA5.png"});
}

// Neither a folder nor a path whose parent is missing can be opened, and the failed attempts
// create nothing, not even the parent.
TEST_F(OutputFileTest, AFileThatIsNotThereIsNotWrittenIntoAFolder) {
    EXPECT_FALSE(sys::OutputFile::open(sys::path_text(folder_)));
    EXPECT_FALSE(sys::OutputFile::open(path("missing/a.png")));
    EXPECT_TRUE(left_in_folder().empty());
}

TEST_F(OutputFileTest, TwoSpellingsOfOneFileAreOneFile) {
    ASSERT_TRUE(sys::write_file(path("a.wav"), awkward_bytes));
    ASSERT_TRUE(sys::write_file(path("b.wav"), awkward_bytes));
    // The folder must exist, since POSIX systems look up "sub" before they step back through "..".
    fs::create_directories(folder_ / "sub");
    const std::string roundabout = sys::path_text(folder_ / "sub" / ".." / "a.wav");
    const auto a = sys::file_calls::identity(path("a.wav"));
    // Without this, two failed lookups would compare equal as empty optionals and the next check
    // would pass for nothing.
    ASSERT_TRUE(a);
    EXPECT_EQ(sys::file_calls::identity(roundabout), a);
    EXPECT_NE(sys::file_calls::identity(path("b.wav")), a);
    EXPECT_EQ(sys::file_calls::identity(path("none.wav")), std::nullopt);
    // A hard link is a second name for the same file, which comparing path texts could not tell.
    fs::create_hard_link(folder_ / "a.wav", folder_ / "linked.wav");
    EXPECT_EQ(sys::file_calls::identity(path("linked.wav")), a);
}

}  // namespace
