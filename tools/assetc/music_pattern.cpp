/*
 * Expands the phrase uses of one voice line into pattern cells. place_phrases parses each item
 * with parse_use, walks the phrase as often as it repeats and lets place_row write each row to the
 * voice's channels. Cells of other channels are not touched, so several voices can fill the same
 * pattern one after another.
 */
#include "music_pattern.h"

#include "door/hsc_format.h"
#include "music_syntax.h"

namespace assetc::music {

using namespace intro::hsc;

namespace {

struct PhraseUse {
    // Points into the phrase map, which must outlive the use.
    const Phrase* phrase = nullptr;
    std::string name;
    int transpose = 0;
    int repeat = 1;
};

// Suffixes are cut from the end: "riff-3*4" first gives repeat 4 and leaves "riff-3", then gives
// transpose -3 and leaves "riff" to look up.
PhraseUse parse_use(const SourceFile& source, int line, const std::string& item,
                    const std::map<std::string, Phrase>& phrases) {
    PhraseUse use;
    std::string rest = item;
    if (const auto star = rest.find('*'); star != std::string::npos) {
        // The limit is the pattern length, enough for a phrase of one row to fill it.
        use.repeat =
            parse_number(source, line, rest.substr(star + 1), "repeat count", 1, rows_per_pattern);
        rest.resize(star);
    }
    if (const auto sign = rest.find_first_of("+-"); sign != std::string::npos) {
        const int amount =
            parse_number(source, line, rest.substr(sign + 1), "transposition", 0, note_count);
        use.transpose = rest[sign] == '-' ? -amount : amount;
        rest.resize(sign);
    }
    const auto found = phrases.find(rest);
    if (!is_name(rest) || found == phrases.end()) {
        source.fail(line, "unknown phrase '" + rest + "'");
    }
    use.name = rest;
    use.phrase = &found->second;
    return use;
}

// The note byte of one part of a row.
std::uint8_t note_byte(const SourceFile& source, int line, const PhraseUse& use, int part) {
    // The markers are negative and must be handled before transposing, which would otherwise turn
    // them into other values.
    if (part == part_empty) {
        return 0;
    }
    if (part == part_key_off) {
        return note_key_off;
    }
    const int pitch = part + use.transpose;
    if (pitch < 0 || pitch >= note_count) {
        source.fail(line, "'" + use.name + "' transposed by " + std::to_string(use.transpose) +
                              " leaves the note range C0..B7");
    }
    // Pitch 48 moved up by 5 is 53 and is stored as 54, since 0 means no note.
    return static_cast<std::uint8_t>(pitch + 1);
}

void place_row(const SourceFile& source, int line, const Voice& voice, const PhraseUse& use,
               const PhraseRow& row, std::uint8_t* cells) {
    const std::size_t width = voice.channels.size();
    // An instrument change, or a lone "." or "^", applies to the whole voice. A single real note
    // does not spread: on a voice of three channels it fails the width check.
    const bool broadcast = row.instrument >= 0 || (row.parts.size() == 1 && row.parts[0] < 0);
    if (!broadcast && row.parts.size() != width) {
        source.fail(line, "'" + use.name + "' has rows of " + std::to_string(row.parts.size()) +
                              " notes, voice '" + voice.name + "' has " + std::to_string(width) +
                              " channels");
    }
    for (std::size_t i = 0; i < width; ++i) {
        // Cells are two bytes wide, so channel 4 starts 8 bytes into the row.
        std::uint8_t* cell = cells + 2 * voice.channels[i];
        if (row.instrument >= 0) {
            cell[0] = note_set_instrument;
            cell[1] = static_cast<std::uint8_t>(row.instrument);
        } else {
            // Notes follow the channel order of the voice, while the effect byte is the same on
            // each of its channels.
            cell[0] = note_byte(source, line, use, row.parts[broadcast ? 0 : i]);
            cell[1] = row.effect;
        }
    }
}

}  // namespace

void place_phrases(const SourceFile& source, int line, const Voice& voice,
                   const std::vector<std::string>& items,
                   const std::map<std::string, Phrase>& phrases, std::uint8_t* pattern) {
    int row_number = 0;
    for (const auto& item : items) {
        const PhraseUse use = parse_use(source, line, item, phrases);
        for (int time = 0; time < use.repeat; ++time) {
            for (const PhraseRow& row : *use.phrase) {
                // Counting goes on after the pattern is full so that the error can give the true
                // total, but nothing is written beyond the last row.
                if (row_number < rows_per_pattern) {
                    place_row(source, line, voice, use, row, pattern + row_number * row_size);
                }
                ++row_number;
            }
        }
    }
    // Too few rows fail as well, including a voice line without any items, which comes to 0.
    if (row_number != rows_per_pattern) {
        source.fail(line, "voice '" + voice.name + "' has " + std::to_string(row_number) +
                              " rows, a pattern has " + std::to_string(rows_per_pattern));
    }
}

}  // namespace assetc::music
