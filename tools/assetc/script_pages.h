// The text script's pages: read from the source, then checked against what the interpreter
// needs, since it checks nothing itself. Each byte keeps its source line for the error.
#pragma once

#include <cstdint>
#include <vector>

#include "intro/text/script_commands.h"
#include "source_file.h"

namespace assetc::script {

inline constexpr int page_count = 12;

struct Page {
    int number = 0;
    int marker_line = 0;
    std::vector<std::uint8_t> bytes;  // characters, BACKSPACE and NEWLINE only
    std::vector<int> lines;           // the source line of each byte
};

// Reads the pages in order, at most twelve; fails on a line that is not a comment, a page
// marker or page text.
std::vector<Page> read_pages(const SourceFile& source);

// Fails unless the page stays inside the visible cells, takes back only what it typed and
// leaves a page whose erase lasts 87 to 90 calls.
void check_page(const SourceFile& source, const Page& page);

}  // namespace assetc::script
