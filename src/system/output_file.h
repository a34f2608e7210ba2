// A file that this program writes, whole or not at all, and that never replaces what is not a
// file of its own kind.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "system/result.h"

namespace sys {

// A new or regular file is written as a temporary beside it and renamed over it when committed
// (a file replaced so keeps its permissions); a link's target is written the same way, the link
// stays; a pipe or a device that exists is written through; "-" is standard output. A temporary
// still unfinished is removed when the file is dropped, and by a stop request after
// remove_unfinished_files_on_stop.
class OutputFile {
  public:
    // Fails with the reason (a missing folder, a folder, no permission, ...) before anything is
    // written.
    static Result<OutputFile> open(const std::string& path);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) = delete;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    Status write(std::span<const std::uint8_t> bytes);
    // Writes again over bytes written before (`offset` from the first), where the file allows
    // it: false on a pipe or a file open for appending.
    bool rewrite_at(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // Finishes the file: the temporary takes the file's place. Nothing may be written after.
    Status commit();

    const std::string& path() const { return path_; }

  private:
    OutputFile(std::string path, std::string target, std::unique_ptr<char[]> temporary,
               int descriptor);
    static OutputFile written_through(std::string path, int descriptor);
    Failure failure(int error) const;
    void abandon();

    std::string path_;                   // as given, for messages
    std::string target_;                 // where the temporary goes when committed
    std::unique_ptr<char[]> temporary_;  // null when written through
    int descriptor_ = -1;
    std::int64_t start_ = -1;  // the offset of the first byte, where the file can be rewritten
};

// Whether files can be made in `folder`: makes a temporary of its own there and removes it.
Status check_writable_folder(const std::string& folder);

// The whole file at once, through OutputFile.
Status write_file(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace sys
