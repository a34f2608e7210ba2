// The provider that lets AdPlug's players load a module from memory.
#include <gtest/gtest.h>

#include <cstdint>

#include "tools/memory_file_provider.h"

TEST(MemoryFileProvider, EachStreamReadsTheBytesFromTheStart) {
    const std::uint8_t bytes[] = {0x11, 0x22, 0x33};
    const testing_support::MemoryFileProvider files(bytes, sizeof bytes);
    binistream* first = files.open("song.hsc");
    EXPECT_EQ(first->readInt(1), 0x11);
    binistream* second = files.open("other.hsc");
    EXPECT_EQ(second->readInt(1), 0x11);
    EXPECT_EQ(first->readInt(1), 0x22);
    // Players size the module from the stream, as from a file.
    EXPECT_EQ(CFileProvider::filesize(second), sizeof bytes);
    second->readInt(1);
    second->readInt(1);
    EXPECT_EQ(second->error(), 0);
    second->readInt(1);
    EXPECT_NE(second->error() & binio::Eof, 0) << "reading past the end is an error";
    files.close(first);
    files.close(second);
}
