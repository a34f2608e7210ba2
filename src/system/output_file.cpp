#include "system/output_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "system/unfinished_files.h"

namespace sys {

namespace {

constexpr int standard_output = 1;
// Leftovers of runs that were killed outright keep their names; the next free one is taken.
constexpr int temporary_names = 100;

Failure failed(const std::string& path, int error) {
    return {path + ": " + std::strerror(error)};
}

std::string temporary_name(const std::string& target, int attempt) {
    return attempt == 0 ? target + ".part" : target + "." + std::to_string(attempt) + ".part";
}

// Signals wait while a temporary is made or undone and its listing follows: the handler never
// finds a name listed that is not this program's file.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &before_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t before_;
};

// A new temporary beside `target`, never one that is already there.
Result<std::pair<std::unique_ptr<char[]>, int>> create_temporary(const std::string& path,
                                                                 const std::string& target) {
    for (int attempt = 0; attempt < temporary_names; ++attempt) {
        const std::string name = temporary_name(target, attempt);
        auto stored = std::make_unique<char[]>(name.size() + 1);
        std::memcpy(stored.get(), name.c_str(), name.size() + 1);
        const SignalsHeld held;
        if (!add_unfinished_file(stored.get())) {
            return Failure{path + ": too many files open for writing"};
        }
        const int descriptor =
            ::open(stored.get(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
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
        const int descriptor = ::fcntl(standard_output, F_DUPFD_CLOEXEC, 0);
        if (descriptor < 0) {
            return failed(path, errno);
        }
        return written_through(path, descriptor);
    }
    struct stat seen {};
    if (::stat(path.c_str(), &seen) != 0) {
        if (errno != ENOENT) {
            return failed(path, errno);
        }
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0) {
            return Failure{path + ": a link to nothing"};
        }
        auto temporary = create_temporary(path, path);
        if (!temporary) {
            return Failure{temporary.reason()};
        }
        return OutputFile(path, path, std::move(temporary->first), temporary->second);
    }
    if (S_ISDIR(seen.st_mode)) {
        return failed(path, EISDIR);
    }
    if (!S_ISREG(seen.st_mode)) {
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (descriptor < 0) {
            return failed(path, errno);
        }
        return written_through(path, descriptor);
    }
    // A file that may not be written is not replaced either.
    if (::access(path.c_str(), W_OK) != 0) {
        return failed(path, errno);
    }
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
        return failed(path, errno);
    }
    auto temporary = create_temporary(path, resolved);
    if (!temporary) {
        return Failure{temporary.reason()};
    }
    OutputFile file(path, resolved, std::move(temporary->first), temporary->second);
    // The file that takes its place keeps its permissions (a private 0600 stays private).
    if (::fchmod(file.descriptor_, seen.st_mode & 0777) != 0) {
        return file.failure(errno);
    }
    return file;
}

OutputFile::OutputFile(std::string path, std::string target, std::unique_ptr<char[]> temporary,
                       int descriptor)
    : path_(std::move(path)),
      target_(std::move(target)),
      temporary_(std::move(temporary)),
      descriptor_(descriptor),
      start_(temporary_ ? 0 : -1) {}

OutputFile OutputFile::written_through(std::string path, int descriptor) {
    OutputFile file(path, path, nullptr, descriptor);
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0 && (flags & O_APPEND) == 0) {
        file.start_ = ::lseek(descriptor, 0, SEEK_CUR);
    }
    return file;
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      descriptor_(other.descriptor_),
      start_(other.start_) {
    other.descriptor_ = -1;
}

OutputFile::~OutputFile() {
    abandon();
}

Failure OutputFile::failure(int error) const {
    return failed(path_, error);
}

void OutputFile::abandon() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    descriptor_ = -1;
    if (temporary_) {
        const SignalsHeld held;
        ::unlink(temporary_.get());
        remove_unfinished_file(temporary_.get());
        temporary_.reset();
    }
}

Status OutputFile::write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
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

bool OutputFile::rewrite_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (start_ < 0) {
        return false;
    }
    offset += static_cast<std::uint64_t>(start_);
    while (!bytes.empty()) {
        const ssize_t written =
            ::pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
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
    if (::close(descriptor_) != 0) {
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
        const SignalsHeld held;
        if (::rename(temporary_.get(), target_.c_str()) == 0) {
            remove_unfinished_file(temporary_.get());
            temporary_.reset();
            return Status::success();
        }
        error = errno;
    }
    abandon();
    return failure(error);
}

Status check_writable_folder(const std::string& folder) {
    auto temporary = create_temporary(folder, folder + "/.write-check");
    if (!temporary) {
        return Failure{temporary.reason()};
    }
    ::close(temporary->second);
    const SignalsHeld held;
    ::unlink(temporary->first.get());
    remove_unfinished_file(temporary->first.get());
    return Status::success();
}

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
