// Places phrases on a voice's channels within one pattern.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "music_row.h"
#include "source_file.h"

namespace assetc::music {

// A named group of channels that plays one part: one channel for a melody, several for chords.
struct Voice {
    std::string name;
    std::vector<int> channels;
};

using Phrase = std::vector<PhraseRow>;

// `items` are phrase uses: "name", "name+5" or "name-3" (transposed by semitones), each with an
// optional repeat count "*4". They fill the voice's channels of `pattern` (64 rows of 9
// channels, note byte then effect byte) from row 0 and must come to exactly 64 rows.
void place_phrases(const SourceFile& source, int line, const Voice& voice,
                   const std::vector<std::string>& items,
                   const std::map<std::string, Phrase>& phrases, std::uint8_t* pattern);

}  // namespace assetc::music
