// The built-in data made from the sources under assets/ by the build.
#pragma once

#include <cstdint>

#include "door/hsc_format.h"
#include "intro/screen/images.h"

namespace intro {

inline constexpr int text_script_size = 1504;
inline constexpr int end_screen_size = 4000;
inline constexpr int music_module_size = static_cast<int>(hsc::module_size);

// The typed message: characters and commands, executed one byte per tick.
extern const std::uint8_t TextScript[text_script_size];
// 128 glyphs, codes 00h..7Fh, each a span image in colour 1 inside an 8 x 12 cell.
extern const SpanImage* const GlyphTable[128];
// 25 rows x 80 cells of character and attribute, the layout of text memory.
extern const std::uint8_t EndScreen[end_screen_size];
// The music, in the HSC-Tracker module layout.
extern const std::uint8_t MusicModule[music_module_size];

}  // namespace intro
