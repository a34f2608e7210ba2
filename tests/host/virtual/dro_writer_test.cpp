// The DRO version 2 layout that AdPlug's player reads: the header, the table of registers in
// the order first written, and delays of whole milliseconds, short and long, between writes.
#include "host/virtual/dro_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t read32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

pc::PitTime at_ms(std::int64_t ms) {
    return pc::milliseconds_to_counts(ms);
}

TEST(DroWriter, WritesItsTableAndDelaysAsThePlayerReadsThem) {
    const auto path = std::filesystem::path(testing::TempDir()) / "layout.dro";
    auto writer = std::move(host::DroWriter::open(path.string()).value());
    ASSERT_TRUE(writer->fm_write(0, 0x20, 0x01).ok());
    ASSERT_TRUE(writer->fm_write(at_ms(5), 0xB0, 0x22).ok());     // 5 ms: short
    ASSERT_TRUE(writer->fm_write(at_ms(5), 0x20, 0x02).ok());     // no delay, a known register
    ASSERT_TRUE(writer->fm_write(at_ms(1005), 0xB0, 0x02).ok());  // 1000 ms: 3 x 256, then 232
    const Bytes bytes = writer->bytes(1005);
    const Bytes header = {'D', 'B', 'R', 'A', 'W', 'O', 'P', 'L', 2, 0, 0, 0};
    ASSERT_GE(bytes.size(), 26u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), header);
    EXPECT_EQ(read32(bytes, 12), 7u);  // pairs: four writes and three delays
    EXPECT_EQ(read32(bytes, 16), 1005u);
    EXPECT_EQ(bytes[20], 0);  // an OPL2
    EXPECT_EQ(bytes[21], 0);  // interleaved
    EXPECT_EQ(bytes[22], 0);  // uncompressed
    const std::uint8_t short_delay = bytes[23], long_delay = bytes[24];
    EXPECT_EQ(bytes[25], 2);  // registers in the table
    const Bytes rest(bytes.begin() + 26, bytes.end());
    const Bytes expected = {0x20, 0xB0,  // the table
                            0,    0x01,       short_delay, 4,           1,   0x22, 0,
                            0x02, long_delay, 2,           short_delay, 231, 1,    0x02};
    EXPECT_EQ(rest, expected);
    EXPECT_LT(long_delay, 0x80);  // below the second chip's codes
    EXPECT_NE(short_delay, long_delay);
}

TEST(DroWriter, FinishesWithTheDelayToTheEndOfTheRun) {
    const auto path = std::filesystem::path(testing::TempDir()) / "end.dro";
    auto writer = std::move(host::DroWriter::open(path.string()).value());
    ASSERT_TRUE(writer->fm_write(0, 0x01, 0x20).ok());
    ASSERT_TRUE(writer->finish(at_ms(300)).ok());
    ASSERT_EQ(std::filesystem::file_size(path), 26u + 1 + 2 * 3);
    std::filesystem::remove(path);
}

}  // namespace
