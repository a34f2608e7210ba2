/*
 * Wraps single POSIX calls behind plain functions that keep no state between them. Each open asks
 * for close-on-exec in the call itself, so no program started meanwhile by another thread can
 * inherit the descriptor. Questions asked by path follow links; those asked by descriptor still
 * describe the open file after its name has moved.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "system/file_calls.h"

namespace sys::file_calls {

namespace {
constexpr int standard_output = 1;
}

int create_new(const std::string& path) {
    // O_EXCL makes the check and the creation one step; the umask then narrows 0666, to 0644 under
    // 022.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
}

int open_for_writing(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
}

int open_from_start(const std::string& path) {
    const int descriptor = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
        return -1;
    }
    // Opened without waiting; written with it.
    const int flags = ::fcntl(descriptor, F_GETFL);
    // With the flag left on, a write to a full pipe would fail with EAGAIN instead of waiting.
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        // close may overwrite errno, so the reason is kept across it.
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

int open_for_reading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

int duplicate_standard_output() {
    return ::fcntl(standard_output, F_DUPFD_CLOEXEC, 0);
}

std::int64_t write_position(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    // An appending write goes to the end whatever the offset says; for a pipe, lseek below gives
    // the -1 itself.
    if (flags < 0 || (flags & O_APPEND) != 0) {
        return -1;
    }
    return ::lseek(descriptor, 0, SEEK_CUR);
}

long write_some(int descriptor, const void* bytes, std::size_t size) {
    return ::write(descriptor, bytes, size);
}

long write_some_at(int descriptor, const void* bytes, std::size_t size, std::uint64_t offset) {
    // pwrite leaves the descriptor's own offset alone, so a later write_some goes on from where it
    // was.
    return ::pwrite(descriptor, bytes, size, static_cast<off_t>(offset));
}

long read_some(int descriptor, void* bytes, std::size_t size) {
    return ::read(descriptor, bytes, size);
}

int close(int descriptor) {
    return ::close(descriptor);
}

int copy_permissions(const std::string& path, int descriptor) {
    struct stat seen {};
    // The mask keeps the nine rwx bits and drops set-user-ID and the like: 04755 becomes 0755.
    if (::stat(path.c_str(), &seen) != 0 || ::fchmod(descriptor, seen.st_mode & 0777) != 0) {
        return errno;
    }
    return 0;
}

int replace(const std::string& from, const std::string& to) {
    // The name changes hands in one step, so `to` is never absent in between; across file systems
    // this fails with EXDEV.
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void remove(const std::string& path) {
    ::unlink(path.c_str());
}

void remove_listed(const char* path) {
    ::unlink(path);
}

Kind kind_of(const std::string& path) {
    struct stat seen {};
    if (::stat(path.c_str(), &seen) != 0) {
        if (errno != ENOENT) {
            return Kind::unknown;
        }
        // stat gives ENOENT both for no name and for a link to nothing; lstat looks at the link
        // itself and tells them apart.
        struct stat link {};
        return ::lstat(path.c_str(), &link) == 0 ? Kind::dangling_link : Kind::missing;
    }
    if (S_ISDIR(seen.st_mode)) {
        return Kind::folder;
    }
    return S_ISREG(seen.st_mode) ? Kind::regular : Kind::other;
}

Kind kind_of(int descriptor) {
    struct stat seen {};
    if (::fstat(descriptor, &seen) != 0) {
        return Kind::unknown;
    }
    if (S_ISDIR(seen.st_mode)) {
        return Kind::folder;
    }
    return S_ISREG(seen.st_mode) ? Kind::regular : Kind::other;
}

int check_writable(const std::string& path) {
    // access judges by the real user ID, not the effective one.
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

std::optional<std::string> resolved(const std::string& path) {
    char resolved_path[PATH_MAX];
    if (::realpath(path.c_str(), resolved_path) == nullptr) {
        return std::nullopt;
    }
    return std::string(resolved_path);
}

std::optional<FileIdentity> identity(const std::string& path) {
    struct stat seen {};
    if (::stat(path.c_str(), &seen) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(seen.st_dev),
                        static_cast<std::uint64_t>(seen.st_ino)};
}

std::optional<FileIdentity> identity_of(int descriptor) {
    struct stat seen {};
    if (::fstat(descriptor, &seen) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(seen.st_dev),
                        static_cast<std::uint64_t>(seen.st_ino)};
}

bool is_terminal(int descriptor) {
    return ::isatty(descriptor) != 0;
}

int open_null() {
    return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

int duplicate(int descriptor, int lowest) {
    // Takes the first free number not below `lowest`, which may be `lowest` itself.
    return ::fcntl(descriptor, F_DUPFD_CLOEXEC, lowest);
}

int redirect(int descriptor, int onto) {
    // Whatever `onto` was is closed first; unless the two are equal, the copy lacks close-on-exec
    // and started programs inherit it.
    return ::dup2(descriptor, onto);
}

}  // namespace sys::file_calls
