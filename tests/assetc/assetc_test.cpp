// The asset tool's own contract: errors name the file and line, output is all or nothing.
#include <gtest/gtest.h>

#include "assetc/source_file.h"

TEST(SourceFile, ErrorNamesFileAndLine) {
    const assetc::SourceFile file("assets/x.txt", {"a", "b"});
    try {
        file.fail(2, "bad thing");
        FAIL();
    } catch (const assetc::SourceError& error) {
        EXPECT_STREQ(error.what(), "assets/x.txt:2: bad thing");
    }
}

TEST(SourceFile, MissingFileIsAnError) {
    EXPECT_THROW(assetc::SourceFile::read("/nonexistent/file.txt"), assetc::SourceError);
}
