/*
 * Loads a text file into memory as lines and builds the errors that point into it. The loaded
 * lines stay unchanged afterwards.
 */
#include "source_file.h"

#include <fstream>
#include <sstream>

namespace assetc {

namespace {
std::string where(const std::string& path, int line) {
    return line > 0 ? path + ":" + std::to_string(line) : path;
}
}  // namespace

SourceError::SourceError(const std::string& path, int line, const std::string& reason)
    : std::runtime_error(where(path, line) + ": " + reason) {}

SourceFile::SourceFile(std::string path, std::vector<std::string> lines)
    : path_(std::move(path)), lines_(std::move(lines)) {}

SourceFile SourceFile::read(const std::string& path) {
    // Binary mode leaves line ends untranslated, so the '\r' removal below works alike on every
    // platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SourceError(path, 0, "cannot be read");
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    // Reaching the end also stops getline, but sets no badbit; this catches real read errors.
    if (in.bad()) {
        throw SourceError(path, 0, "cannot be read");
    }
    return SourceFile(path, std::move(lines));
}

void SourceFile::fail(int line, const std::string& reason) const {
    throw SourceError(path_, line, reason);
}

}  // namespace assetc
