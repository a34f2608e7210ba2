// Writes the picture of a refresh as a PNG: indexed with the DAC's exact colours in mode 13h,
// RGB in text mode.
#pragma once

#include <string>

#include "host/result.h"
#include "pc/picture.h"

namespace host {

// Written whole or not at all, as OutputFile writes.
Status write_png(const std::string& path, const pc::Picture& picture);

}  // namespace host
