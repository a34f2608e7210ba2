#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "system/file_calls.h"
#include "system/windows_text.h"

namespace sys::file_calls {

namespace {

constexpr int standard_output = 1;

std::filesystem::path native(const std::string& path) {
    return std::filesystem::path(wide_text(path));
}

// The error number nearest to what Windows said, for the message.
int error_number(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        default:
            return EIO;
    }
}

// A handle that reads a file's identity, not its bytes (folders included).
HANDLE open_to_look(const std::string& path) {
    return CreateFileW(wide_text(path).c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The volume and the file's index, as st_dev and st_ino are on POSIX (st_ino is 0 here).
std::optional<FileIdentity> identity_of_handle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &information)) {
        return std::nullopt;
    }
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace

int create_new(const std::string& path) {
    return ::_wopen(wide_text(path).c_str(),
                    _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

int open_for_writing(const std::string& path) {
    return ::_wopen(wide_text(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}

int open_from_start(const std::string& path) {
    return ::_wopen(wide_text(path).c_str(),
                    _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

int open_for_reading(const std::string& path) {
    return ::_wopen(wide_text(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int duplicate_standard_output() {
    const int descriptor = ::_dup(standard_output);
    if (descriptor >= 0) {
        ::_setmode(descriptor, _O_BINARY);  // a WAV on standard output, byte for byte
    }
    return descriptor;
}

std::int64_t write_position(int descriptor) {
    if (GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor))) != FILE_TYPE_DISK) {
        return -1;
    }
    return ::_lseeki64(descriptor, 0, SEEK_CUR);
}

long write_some(int descriptor, const void* bytes, std::size_t size) {
    constexpr std::size_t most = 1 << 30;  // _write takes an unsigned int
    return ::_write(descriptor, bytes, static_cast<unsigned>(size < most ? size : most));
}

long write_some_at(int descriptor, const void* bytes, std::size_t size, std::uint64_t offset) {
    // No positioned write in the C library: seek there and back; only this thread writes.
    const std::int64_t at = ::_lseeki64(descriptor, 0, SEEK_CUR);
    if (at < 0 || ::_lseeki64(descriptor, static_cast<std::int64_t>(offset), SEEK_SET) < 0) {
        return -1;
    }
    const long written = write_some(descriptor, bytes, size);
    const int error = errno;
    ::_lseeki64(descriptor, at, SEEK_SET);
    errno = error;
    return written;
}

long read_some(int descriptor, void* bytes, std::size_t size) {
    constexpr std::size_t most = 1 << 30;
    return ::_read(descriptor, bytes, static_cast<unsigned>(size < most ? size : most));
}

int close(int descriptor) {
    return ::_close(descriptor);
}

int copy_permissions(const std::string&, int) {
    return 0;
}

int replace(const std::string& from, const std::string& to) {
    // rename() of the C library refuses to replace a file that is there.
    if (MoveFileExW(wide_text(from).c_str(), wide_text(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    return error_number(GetLastError());
}

void remove(const std::string& path) {
    DeleteFileW(wide_text(path).c_str());
}

void remove_listed(const char* path) {
    remove(path);  // the console's handler runs on a thread of its own, where this may allocate
}

Kind kind_of(const std::string& path) {
    std::error_code error;
    const auto seen = std::filesystem::status(native(path), error);
    if (seen.type() == std::filesystem::file_type::not_found) {
        const auto link = std::filesystem::symlink_status(native(path), error);
        return link.type() == std::filesystem::file_type::symlink ? Kind::dangling_link
                                                                  : Kind::missing;
    }
    if (error) {
        errno = error.category() == std::generic_category() ? error.value() : EIO;
        return Kind::unknown;
    }
    if (seen.type() == std::filesystem::file_type::directory) {
        return Kind::folder;
    }
    return seen.type() == std::filesystem::file_type::regular ? Kind::regular : Kind::other;
}

Kind kind_of(int descriptor) {
    // The C library opens no folder; what is not a file on disk is a device, a pipe or a console.
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return Kind::unknown;
    }
    return GetFileType(handle) == FILE_TYPE_DISK ? Kind::regular : Kind::other;
}

int check_writable(const std::string& path) {
    return ::_waccess(wide_text(path).c_str(), 2) == 0 ? 0 : errno;
}

std::optional<std::string> resolved(const std::string& path) {
    std::error_code error;
    const auto canonical = std::filesystem::canonical(native(path), error);
    if (error) {
        errno = ENOENT;
        return std::nullopt;
    }
    return utf8_text(canonical.wstring());
}

std::optional<FileIdentity> identity(const std::string& path) {
    const HANDLE handle = open_to_look(path);
    const auto found = identity_of_handle(handle);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    return found;
}

std::optional<FileIdentity> identity_of(int descriptor) {
    return identity_of_handle(reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)));
}

bool is_terminal(int descriptor) {
    DWORD mode = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)), &mode) != 0;
}

int open_null() {
    return ::_wopen(L"NUL", _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}

int duplicate(int descriptor, int) {
    return ::_dup(descriptor);  // the C library has no lowest number to ask for
}

int redirect(int descriptor, int onto) {
    return ::_dup2(descriptor, onto);
}

}  // namespace sys::file_calls
