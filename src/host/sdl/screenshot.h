// F12's screenshot: the picture on show, written as the capture program writes its frames,
// into the pictures folder under a name that no earlier screenshot has.
#pragma once

#include <string>

#include "host/sdl/pictures_folder.h"
#include "pc/picture.h"
#include "system/result.h"

namespace host {

// The path of the file written, or why there is none.
sys::Result<std::string> write_screenshot(
    const pc::Picture& picture, const UserFolders& folders = user_folders_from_environment());

}  // namespace host
