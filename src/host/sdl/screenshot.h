// F12's screenshot: the picture on show as the window shows it (4:3, scaled sharply to the size
// it has in the window), into the pictures folder under a name that no earlier screenshot has.
#pragma once

#include <string>

#include "host/sdl/intro_options.h"
#include "host/sdl/pictures_folder.h"
#include "pc/picture.h"
#include "system/result.h"

namespace host {

// The path of the file written, or why there is none.
sys::Result<std::string> write_screenshot(
    const pc::Picture& picture, WindowSize shown,
    const UserFolders& folders = user_folders_from_environment());

}  // namespace host
