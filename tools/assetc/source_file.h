// A text source under assets/, read line by line, and the error that names where it is wrong.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace assetc {

class SourceError : public std::runtime_error {
  public:
    SourceError(const std::string& path, int line, const std::string& reason);
};

class SourceFile {
  public:
    // Reads the whole file; throws SourceError (line 0) when it cannot be read.
    static SourceFile read(const std::string& path);
    SourceFile(std::string path, std::vector<std::string> lines);

    const std::string& path() const { return path_; }
    // Lines without their line ends; line numbers count from 1.
    const std::vector<std::string>& lines() const { return lines_; }
    const std::string& line(int number) const { return lines_.at(number - 1); }
    int line_count() const { return static_cast<int>(lines_.size()); }

    // Throws SourceError for this file at the given line (0 for the file as a whole).
    [[noreturn]] void fail(int line, const std::string& reason) const;

  private:
    std::string path_;
    std::vector<std::string> lines_;
};

}  // namespace assetc
