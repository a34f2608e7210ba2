/*
 * Picks one folder by trying sources in order and stopping at the first that gives a path. The
 * choice depends only on the UserFolders passed in and on the disk, so the environment is read in
 * one place. The folder returned need not exist: only the Pictures fallback is checked on disk.
 */
#include "host/sdl/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace host {

namespace {

// A line `XDG_PICTURES_DIR="$HOME/Pictures"` or `XDG_PICTURES_DIR="/absolute/path"`, the two
// forms the file may hold.
std::optional<std::filesystem::path> read_user_dirs_entry(const std::filesystem::path& file,
                                                          const std::filesystem::path& home) {
    std::ifstream in(file);
    std::string line;
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
    std::optional<std::filesystem::path> found;
    while (std::getline(in, line)) {
        const std::string_view text(line);
        // A line holding just the key also ends with a quote, its opening one; the size test
        // rejects it, since the length computed below would otherwise wrap around.
        if (!text.starts_with(key) || !text.ends_with('"') || text.size() < key.size() + 1) {
            continue;
        }
        const std::string_view value = text.substr(key.size(), text.size() - key.size() - 1);
        if (value.starts_with("$HOME/") || value == "$HOME") {
            // For "$HOME/Pics", substr(5) leaves "/Pics"; relative_path() drops the slash, because
            // joining an absolute path would replace home.
            found = home / std::filesystem::path(value.substr(5)).relative_path();
        } else if (value.starts_with('/')) {
            found = std::filesystem::path(value);
        }
    }
    // A later matching line overrides an earlier one; a file that cannot be opened gives no lines
    // and so an empty result.
    return found;
}

}  // namespace

UserFolders user_folders_from_environment() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    return {home != nullptr ? home : "", config != nullptr ? config : "",
            pictures != nullptr ? pictures : "", sys::known_folders()};
}

std::optional<std::filesystem::path> pictures_folder(const UserFolders& folders) {
    if (!folders.known.pictures.empty()) {
        return folders.known.pictures;
    }
    // Set in the environment it wins, as xdg-user-dir has it; a relative one means nothing.
    if (folders.pictures.is_absolute()) {
        return folders.pictures;
    }
    if (folders.home.empty()) {
        return std::nullopt;
    }
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    const std::filesystem::path config =
        folders.config_home.is_absolute() ? folders.config_home : folders.home / ".config";
    if (auto named = read_user_dirs_entry(config / "user-dirs.dirs", folders.home)) {
        return named;
    }
    std::error_code error;
    if (std::filesystem::is_directory(folders.home / "Pictures", error)) {
        return folders.home / "Pictures";
    }
    return folders.home;
}

}  // namespace host
