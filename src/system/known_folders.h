// The folders Windows keeps for a user's settings and pictures (its "known folders"). Elsewhere
// there are none: the desktop's own rules (XDG) name those folders there.
#pragma once

#include <filesystem>

namespace sys {

struct KnownFolders {
    std::filesystem::path settings;  // %APPDATA%; empty where there is none
    std::filesystem::path pictures;  // the user's Pictures; empty where there is none
};

KnownFolders known_folders();

}  // namespace sys
