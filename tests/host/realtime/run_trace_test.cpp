// The live hosts' trace of a run: a picture's line as the digest program writes it too, a path
// it cannot open refused at once (never waited on), and a file that stops taking lines said to
// be lost once, the run going on.
#include "host/realtime/run_trace.h"
#include "tools/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TraceFolder {
    TraceFolder() {
        fs::create_directories(root / "folder");
        ::mkfifo((root / "fifo").c_str(), 0600);
    }
    const test::ScratchFolder scratch{"varnsel-trace-"};
    const fs::path& root = scratch.path();
};

TEST(RunTrace, APicturesLineIsItsRefreshAndItsDigestInSixteenSmallHexDigits) {
    EXPECT_EQ(host::refresh_line(0, 0), "refresh 0 0000000000000000");
    EXPECT_EQ(host::refresh_line(8761, 0xCBF29CE484222325), "refresh 8761 cbf29ce484222325");
    EXPECT_EQ(host::refresh_line(UINT64_MAX, 0xAB),
              "refresh 18446744073709551615 00000000000000ab");
}

TEST(RunTrace, APathThatCannotBeOpenedIsRefusedAtOnce) {
    const TraceFolder folder;
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing/trace", "No such file or directory"},
        {"folder", "Is a directory"},
        {"fifo", "a pipe with no reader"},  // would wait for a reader for ever
    };
    for (const Case& c : cases) {
        std::vector<std::string> reports;
        const auto trace = host::RunTrace::to_files(
            (folder.root / c.path).string(),
            [&reports](const std::string& line) { reports.push_back(line); });
        ASSERT_FALSE(trace) << c.path;
        EXPECT_NE(trace.reason().find(c.reason), std::string::npos) << trace.reason();
        EXPECT_TRUE(reports.empty());
    }
}

TEST(RunTrace, AFileThatStopsTakingItIsSaidToBeLostOnce) {
    const TraceFolder folder;
    // Both of the trace's files on a device that is always full.
    const fs::path path = folder.root / "trace";
    fs::create_symlink("/dev/full", path);
    fs::create_symlink("/dev/full", path.string() + ".raw");
    std::vector<std::string> reports;
    auto trace = host::RunTrace::to_files(
        path.string(), [&reports](const std::string& line) { reports.push_back(line); });
    ASSERT_TRUE(trace) << trace.reason();
    const std::int16_t samples[256] = {};
    for (int i = 0; i < 10; ++i) {
        trace->power_on(42);
        trace->sound(samples);
        trace->keys(1000, std::vector<std::uint8_t>{0x01, 0x81});
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("No space left on device"), std::string::npos) << reports[0];

    // A file it can write takes every line.
    const fs::path good = folder.root / "good";
    auto kept = host::RunTrace::to_files(good.string(), [](const std::string&) { FAIL(); });
    ASSERT_TRUE(kept);
    kept->power_on(42);
    kept->sound(samples);
    std::string line;
    std::getline(std::ifstream(good), line);
    EXPECT_EQ(line, "time-of-day 42");
    EXPECT_EQ(fs::file_size(good.string() + ".raw"), sizeof samples);
}

}  // namespace
