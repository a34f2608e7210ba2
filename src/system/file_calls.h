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
// An existing file to read.
int open_for_reading(const std::string& path);
// Standard output again, under a number of its own.
int duplicate_standard_output();
// Where writing would go on: -1 where a write cannot go back (a pipe, a file opened to append).
std::int64_t write_position(int descriptor);
long write_some(int descriptor, const void* bytes, std::size_t size);
long write_some_at(int descriptor, const void* bytes, std::size_t size, std::uint64_t offset);
long read_some(int descriptor, void* bytes, std::size_t size);
int close(int descriptor);

// `from` takes the place of `to`, replacing the file there; an error number, or 0.
int replace(const std::string& from, const std::string& to);
void remove(const std::string& path);
// The same, callable from a signal handler (no allocation on POSIX).
void remove_listed(const char* path);

enum class Kind { missing, dangling_link, folder, regular, other, unknown };
// What is at `path`; `unknown` with errno set where it cannot be told.
Kind kind_of(const std::string& path);
// 0 where the file may be written, else the error number.
int check_writable(const std::string& path);
// The path with every link and "." or ".." resolved; nullopt with errno set where it cannot be.
std::optional<std::string> resolved(const std::string& path);
// Whether two paths name one file, whatever their spelling (links, hard links).
bool same_file(const std::string& a, const std::string& b);
// Whether the descriptor is a terminal or console a person reads.
bool is_terminal(int descriptor);
// The device that takes everything written and gives nothing (/dev/null, NUL), for writing.
int open_null();
// Another number for the descriptor (from above `lowest`), and `descriptor` made to be `onto`.
int duplicate(int descriptor, int lowest);
int redirect(int descriptor, int onto);

}  // namespace sys::file_calls
