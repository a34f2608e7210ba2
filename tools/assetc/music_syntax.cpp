/*
 * Breaks score lines into words and checks single words as numbers or names. Nothing here keeps
 * state between calls, and parse_number is the one function that reports bad input itself, by
 * throwing through SourceFile::fail; is_name leaves that to its caller.
 */
#include "music_syntax.h"

#include <cctype>
#include <sstream>

namespace assetc::music {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    std::string word;
    // A '#' inside a word, as in "C#4", stays part of that word.
    while (in >> word && word.front() != '#') {
        result.push_back(word);
    }
    return result;
}

bool is_indented(const std::string& line) {
    return !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

int parse_number(const SourceFile& source, int line, const std::string& text,
                 const std::string& what, int min, int max) {
    // Six digits cap the value at 999999, so std::stoi cannot overflow. A sign fails the digit
    // test.
    const bool digits = !text.empty() && text.size() <= 6 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
        source.fail(line, what + " '" + text + "' is not a number");
    }
    const int value = std::stoi(text);
    if (value < min || value > max) {
        source.fail(line, what + " " + text + " out of range " + std::to_string(min) + ".." +
                              std::to_string(max));
    }
    return value;
}

bool is_name(const std::string& text) {
    // The cast matters: std::isalpha is undefined for the negative values a plain char can hold.
    if (text.empty() || std::isalpha(static_cast<unsigned char>(text.front())) == 0) {
        return false;
    }
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') {
            return false;
        }
    }
    return true;
}

}  // namespace assetc::music
