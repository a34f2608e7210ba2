// Reads the music score (assets/music.txt) into the bytes of an HSC-Tracker module.
#pragma once

#include <cstdint>
#include <vector>

#include "source_file.h"

namespace assetc::music {

// The score is made of blocks; a block's first line is unindented, its other lines indented.
//   instrument NAME SLOT...   with lines "modulator ...", "carrier ..." and "channel ..."
//   voice NAME CHANNEL...     a part played on these channels
//   phrase NAME               then rows, one word a row (see music_row.h)
//   pattern NUMBER            then "VOICE: PHRASE..." lines that fill its 64 rows
//   order NUMBER...           the order list (may be given over several lines)
// Names must be defined before they are used. Channels without a voice line stay empty.
std::vector<std::uint8_t> read_score(const SourceFile& source);

}  // namespace assetc::music
