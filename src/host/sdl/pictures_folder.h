// Where the window's screenshots go: the user's pictures folder as the desktop names it
// (XDG_PICTURES_DIR in the environment, else in user-dirs.dirs), else ~/Pictures where it
// exists, else the home folder.
#pragma once

#include <filesystem>
#include <optional>

#include "system/known_folders.h"

namespace host {

struct UserFolders {
    std::filesystem::path home;           // $HOME; empty when unset
    std::filesystem::path config_home;    // $XDG_CONFIG_HOME; empty when unset
    std::filesystem::path pictures = {};  // $XDG_PICTURES_DIR; empty when unset
    sys::KnownFolders known = {};         // Windows' own, which come first where there are any
};

UserFolders user_folders_from_environment();

// Empty when there is no home folder to start from.
std::optional<std::filesystem::path> pictures_folder(const UserFolders& folders);

}  // namespace host
