// An instrument of the score: the two operators and the channel settings, written as named
// values, turned into the module's 12 instrument bytes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "door/hsc_format.h"
#include "source_file.h"

namespace assetc::music {

using InstrumentBytes = std::array<std::uint8_t, intro::hsc::instrument_size>;

// `body` holds the line numbers of the block's lines: one "modulator", one "carrier" and one
// "channel" line, in any order. `header` is the block's first line, named when one is missing.
InstrumentBytes parse_instrument(const SourceFile& source, int header,
                                 const std::vector<int>& body);

}  // namespace assetc::music
