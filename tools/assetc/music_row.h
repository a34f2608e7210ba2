// One row of a phrase as the score writes it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "source_file.h"

namespace assetc::music {

inline constexpr int part_empty = -1;
inline constexpr int part_key_off = -2;

struct PhraseRow {
    // Per channel of the voice: a pitch 0..95 (C0..B7), part_empty or part_key_off. A single
    // "." or "^" stands for every channel of the voice.
    std::vector<int> parts;
    int instrument = -1;  // the slot to switch to, or -1
    std::uint8_t effect = 0;
};

// "C4" is 48: twelve pitches an octave from C0 = 0. Returns -1 when `text` is no note name
// or lies outside C0..B7.
int parse_pitch(const std::string& text);

// A row is "." (nothing new), "^" (key off), a note such as "C#4" or "Eb2", a chord of notes
// joined by '+' ("A3+C4+E4", one note per channel of the voice), or "@name" (switch the channel
// to that instrument). Any of these but "@name" may end in "!XY", an effect byte in hexadecimal.
// `instruments` maps instrument names to their slots.
PhraseRow parse_row(const SourceFile& source, int line, const std::string& token,
                    const std::map<std::string, int>& instruments);

}  // namespace assetc::music
