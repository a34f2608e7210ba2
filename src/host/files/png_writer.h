// Writes the picture of a refresh as a PNG: indexed with the DAC's exact colours in mode 13h,
// RGB in text mode; or a picture as the window shows it, in RGB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/picture.h"
#include "system/result.h"

namespace host {

// Written whole or not at all, as OutputFile writes.
sys::Status write_png(const std::string& path, const pc::Picture& picture);
// `pixels` (width x height, one 0x00RRGGBB a pixel) as an RGB PNG.
sys::Status write_png(const std::string& path, const std::vector<std::uint32_t>& pixels, int width,
                      int height);

}  // namespace host
