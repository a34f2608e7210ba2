/*
 * Makes an output file appear complete or not at all: open creates a temporary beside the target,
 * write fills it, and commit closes it and renames it over the target. For standard output, pipes
 * and devices the same object holds a plain descriptor and no temporary, so commit only closes it.
 * An object dropped before a successful commit goes through abandon, which deletes the temporary.
 * File and list of unfinished files change together, under an UnfinishedFilesHeld.
 */
#include "system/output_file.h"

#include <cerrno>
#include <cstring>

#include "system/file_calls.h"
#include "system/unfinished_files.h"

namespace sys {

namespace {

// Leftovers of runs that were killed outright keep their names; the next free one is taken.
constexpr int temporary_names = 100;

Failure failed(const std::string& path, int error) {
    return {path + ": " + std::strerror(error)};
}

// For a.png the names are a.png.part, then a.png.1.part, up to a.png.99.part.
std::string temporary_name(const std::string& target, int attempt) {
    return attempt == 0 ? target + ".part" : target + "." + std::to_string(attempt) + ".part";
}

// A new temporary beside `target`, never one that is already there.
Result<std::pair<std::unique_ptr<char[]>, int>> create_temporary(const std::string& path,
                                                                 const std::string& target) {
    for (int attempt = 0; attempt < temporary_names; ++attempt) {
        const std::string name = temporary_name(target, attempt);
        // The list keeps this pointer, so the name gets its own heap block: moving the unique_ptr
        // leaves the address alone, where moving a short std::string would not.
        auto stored = std::make_unique<char[]>(name.size() + 1);
        std::memcpy(stored.get(), name.c_str(), name.size() + 1);
        const UnfinishedFilesHeld held;
        // Listed before the file exists, under the hold, so no stop request is handled between
        // listing and creation.
        if (!add_unfinished_file(stored.get())) {
            return Failure{path + ": too many files open for writing"};
        }
        const int descriptor = file_calls::create_new(stored.get());
        const int error = errno;
        if (descriptor >= 0) {
            return std::pair{std::move(stored), descriptor};
        }
        remove_unfinished_file(stored.get());
        if (error != EEXIST) {
            return failed(path, error);
        }
    }
    return Failure{path + ": too many leftover temporaries beside it"};
}

}  // namespace

Result<OutputFile> OutputFile::open(const std::string& path) {
    if (path == "-") {
        const int descriptor = file_calls::duplicate_standard_output();
        if (descriptor < 0) {
            return failed(path, errno);
        }
        return written_through(path, descriptor);
    }
    const file_calls::Kind kind = file_calls::kind_of(path);
    if (kind == file_calls::Kind::unknown) {
        return failed(path, errno);
    }
    if (kind == file_calls::Kind::dangling_link) {
        return Failure{path + ": a link to nothing"};
    }
    if (kind == file_calls::Kind::missing) {
        auto temporary = create_temporary(path, path);
        if (!temporary) {
            return Failure{temporary.reason()};
        }
        return OutputFile(path, path, std::move(temporary->first), temporary->second);
    }
    if (kind == file_calls::Kind::folder) {
        return failed(path, EISDIR);
    }
    // A device or pipe is opened in place, since a rename would put a regular file where it stood.
    if (kind != file_calls::Kind::regular) {
        const int descriptor = file_calls::open_for_writing(path);
        if (descriptor < 0) {
            return failed(path, errno);
        }
        return written_through(path, descriptor);
    }
    // A file that may not be written is not replaced either.
    if (const int error = file_calls::check_writable(path); error != 0) {
        return failed(path, error);
    }
    const auto resolved = file_calls::resolved(path);
    if (!resolved) {
        return failed(path, errno);
    }
    // Beside the resolved file and not beside the link, so the rename replaces what the link leads
    // to and stays within one folder.
    auto temporary = create_temporary(path, *resolved);
    if (!temporary) {
        return Failure{temporary.reason()};
    }
    // The object owns the temporary before the permissions are copied, so a failure there removes
    // it through the destructor.
    OutputFile file(path, *resolved, std::move(temporary->first), temporary->second);
    // The file that takes its place keeps its permissions (a private 0600 stays private).
    if (const int error = file_calls::copy_permissions(*resolved, file.descriptor_); error != 0) {
        return file.failure(error);
    }
    return file;
}

// A temporary starts at offset 0; without one, start_ is -1 and rewrite_at refuses, until
// written_through sets it.
OutputFile::OutputFile(std::string path, std::string target, std::unique_ptr<char[]> temporary,
                       int descriptor)
    : path_(std::move(path)),
      target_(std::move(target)),
      temporary_(std::move(temporary)),
      descriptor_(descriptor),
      start_(temporary_ ? 0 : -1) {}

OutputFile OutputFile::written_through(std::string path, int descriptor) {
    OutputFile file(path, path, nullptr, descriptor);
    file.start_ = file_calls::write_position(descriptor);
    return file;
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      descriptor_(other.descriptor_),
      start_(other.start_) {
    // With this and the emptied temporary_, the destructor of the moved-from object does nothing.
    other.descriptor_ = -1;
}

OutputFile::~OutputFile() {
    abandon();
}

Failure OutputFile::failure(int error) const {
    return failed(path_, error);
}

// May be called twice: the second call finds no descriptor and no temporary. The name comes off
// the list before reset frees the memory the list points to.
void OutputFile::abandon() {
    if (descriptor_ >= 0) {
        file_calls::close(descriptor_);
    }
    descriptor_ = -1;
    if (temporary_) {
        const UnfinishedFilesHeld held;
        file_calls::remove(temporary_.get());
        remove_unfinished_file(temporary_.get());
        temporary_.reset();
    }
}

Status OutputFile::write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const long written = file_calls::write_some(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failure(errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return Status::success();
}

// Offsets count from where this object's output began: with standard output redirected to a file
// already at 100, offset 4 lands on byte 104. A failure can leave part of the bytes rewritten.
bool OutputFile::rewrite_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (start_ < 0) {
        return false;
    }
    offset += static_cast<std::uint64_t>(start_);
    while (!bytes.empty()) {
        const long written =
            file_calls::write_some_at(descriptor_, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        offset += static_cast<std::uint64_t>(written);
    }
    return true;
}

Status OutputFile::commit() {
    if (file_calls::close(descriptor_) != 0) {
        // Cleared before abandon, which would otherwise close the same number again.
        descriptor_ = -1;
        const Failure closing = failure(errno);
        abandon();
        return closing;
    }
    descriptor_ = -1;
    if (!temporary_) {
        return Status::success();
    }
    int error = 0;
    {
        // The hold covers the rename and the delisting together. Its scope ends before abandon,
        // which takes a hold of its own: on Windows that is a non-recursive mutex, and nesting
        // would deadlock.
        const UnfinishedFilesHeld held;
        error = file_calls::replace(temporary_.get(), target_);
        if (error == 0) {
            remove_unfinished_file(temporary_.get());
            temporary_.reset();
            return Status::success();
        }
    }
    abandon();
    return failure(error);
}

Status check_writable_folder(const std::string& folder) {
    auto temporary = create_temporary(folder, folder + "/.write-check");
    if (!temporary) {
        return Failure{temporary.reason()};
    }
    file_calls::close(temporary->second);
    const UnfinishedFilesHeld held;
    file_calls::remove(temporary->first.get());
    remove_unfinished_file(temporary->first.get());
    return Status::success();
}

// A failed write returns without commit, so the temporary is dropped and a regular file already
// there keeps its contents.
Status write_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    auto file = OutputFile::open(path);
    if (!file) {
        return Failure{file.reason()};
    }
    if (const Status written = file->write(bytes); !written) {
        return written;
    }
    return file->commit();
}

}  // namespace sys
