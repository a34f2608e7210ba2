/*
 * Asks the Windows shell for each folder and copies the answer into a path, left empty on failure.
 */
#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include "system/known_folders.h"

namespace sys {

namespace {

std::filesystem::path known_folder(const KNOWNFOLDERID& id) {
    wchar_t* found = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &found) == S_OK) {
        folder = found;
    }
    // The caller frees the shell's string, even after a failure; null is accepted.
    CoTaskMemFree(found);
    return folder;
}

}  // namespace

KnownFolders known_folders() {
    return {known_folder(FOLDERID_RoamingAppData), known_folder(FOLDERID_Pictures)};
}

}  // namespace sys
