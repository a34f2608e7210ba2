// Small pieces of the score's syntax shared by its parsers.
#pragma once

#include <string>
#include <vector>

#include "source_file.h"

namespace assetc::music {

// The line's words, split at blanks; a word starting with '#' comments out the rest.
std::vector<std::string> words(const std::string& line);

// An indented line continues the block that the last unindented line opened.
bool is_indented(const std::string& line);

// A decimal number in min..max, or a failure at `line` naming `what`.
int parse_number(const SourceFile& source, int line, const std::string& text,
                 const std::string& what, int min, int max);

// A name for an instrument, voice or phrase: a letter, then letters, digits or '_'.
bool is_name(const std::string& text);

}  // namespace assetc::music
