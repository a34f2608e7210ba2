// Writes the picture of a refresh as a PNG: indexed with the DAC's exact colours in mode 13h,
// RGB in text mode.
#pragma once

#include <string>

#include "pc/picture.h"

namespace host {

// Writes through a temporary file and renames it, so that no half-written PNG is ever left.
// Returns an error message, empty on success.
std::string write_png(const std::string& path, const pc::Picture& picture);

}  // namespace host
