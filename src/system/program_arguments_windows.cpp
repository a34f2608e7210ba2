/*
 * Ignores main's words and splits the process's wide command line instead, converting each word to
 * UTF-8.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "system/program_arguments.h"
#include "system/windows_text.h"

namespace sys {

std::vector<std::string> program_arguments(int, char**) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // A failed split returns null, which gives an empty list.
    for (int i = 1; words != nullptr && i < count; ++i) {
        arguments.push_back(utf8_text(words[i]));
    }
    LocalFree(words);
    return arguments;
}

}  // namespace sys
