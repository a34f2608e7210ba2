// Writes the picture of a refresh as a PNG: indexed with the DAC's exact colours in mode 13h,
// RGB in text mode.
#pragma once

#include <string>

#include "pc/picture.h"
#include "system/result.h"

namespace host {

// Written whole or not at all, as OutputFile writes.
sys::Status write_png(const std::string& path, const pc::Picture& picture);

}  // namespace host
