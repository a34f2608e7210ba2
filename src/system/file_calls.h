// The calls on files that POSIX and Windows spell differently, behind one face: the POSIX side
// in file_calls_posix.cpp, the Windows side in file_calls_windows.cpp. Paths are UTF-8 on both
// (Windows takes them as wide characters); descriptors are the C library's, in binary mode and
// not inherited by programs this one starts. A failed call leaves its reason in errno.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sys::file_calls {

// A new file for writing that is not there yet (never through a link); -1 where it is.
int create_new(const std::string& path);
// An existing file or device to write into as it is.
int open_for_writing(const std::string& path);
// A file to write from its start, made where it is missing and emptied where it is there; a
// pipe without a reader fails at once (ENXIO) rather than waiting for one.
int open_from_start(const std::string& path);
// An existing file to read, never waiting for a writer where it is a pipe.
int open_for_reading(const std::string& path);
// Standard output again, under a number of its own.
int duplicate_standard_output();
// Where writing would go on: -1 where a write cannot go back (a pipe, a file opened to append).
std::int64_t write_position(int descriptor);
long write_some(int descriptor, const void* bytes, std::size_t size);
long write_some_at(int descriptor, const void* bytes, std::size_t size, std::uint64_t offset);
long read_some(int descriptor, void* bytes, std::size_t size);
int close(int descriptor);

// The permissions of the file at `path` given to the open file (on Windows a new file takes
// its folder's, as the one it replaces had); an error number, or 0.
int copy_permissions(const std::string& path, int descriptor);
// `from` takes the place of `to`, replacing the file there; an error number, or 0.
int replace(const std::string& from, const std::string& to);
void remove(const std::string& path);
// The same, callable from a signal handler (no allocation on POSIX).
void remove_listed(const char* path);

enum class Kind { missing, dangling_link, folder, regular, other, unknown };
// What is at `path`; `unknown` with errno set where it cannot be told.
Kind kind_of(const std::string& path);
Kind kind_of(int descriptor);
// 0 where the file may be written, else the error number.
int check_writable(const std::string& path);
// The path with every link and "." or ".." resolved; nullopt with errno set where it cannot be.
std::optional<std::string> resolved(const std::string& path);
// What makes a file itself whatever its names (links, hard links): the device or volume it is
// on and its number there.
struct FileIdentity {
    std::uint64_t device = 0, number = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// Nothing where there is no such file, or one that has no identity (a pipe on Windows).
std::optional<FileIdentity> identity(const std::string& path);
std::optional<FileIdentity> identity_of(int descriptor);
// Whether the descriptor is a terminal or console a person reads.
bool is_terminal(int descriptor);
// The device that takes everything written and gives nothing (/dev/null, NUL), for writing.
int open_null();
// Another number for the descriptor (from above `lowest`), and `descriptor` made to be `onto`.
int duplicate(int descriptor, int lowest);
int redirect(int descriptor, int onto);

}  // namespace sys::file_calls
