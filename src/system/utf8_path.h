// Paths as the programs hold them, UTF-8 text, to and from std::filesystem's paths: a path made
// from a plain string would be read in the local code page on Windows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sys {

inline std::filesystem::path utf8_path(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string path_text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace sys
