/*
 * Parses the row tokens that phrases are made of. parse_row tells an instrument change from notes
 * by the leading '@', cuts off an effect after '!', and splits the remainder at '+', giving each
 * piece to parse_part. Rows keep pitches counted from C0; transposition and the conversion to note
 * bytes happen later, when the phrase is placed.
 */
#include "music_row.h"

#include <string_view>

#include "door/hsc_format.h"

namespace assetc::music {

using namespace intro::hsc;

namespace {

// Effects that keep the module's structure: slides (1x, 2x), feedback (6x) and the volumes
// (Ax, Bx, Cx). Jumps, breaks, speed and rhythm mode would change the song's shape.
bool allowed_effect(int effect) {
    // The high digit selects the kind. Of kind 0 only 00h passes, so 05h is refused.
    const int kind = effect >> 4;
    return effect == 0 || kind == 0x1 || kind == 0x2 || kind == 0x6 || kind == 0xA || kind == 0xB ||
           kind == 0xC;
}

int hex_digit(char c) {
    // The position is the digit's value. Only capitals are listed, so "a5" is a bad effect.
    const std::string_view digits = "0123456789ABCDEF";
    const auto at = digits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::uint8_t parse_effect(const SourceFile& source, int line, const std::string& text) {
    const int high = text.size() == 2 ? hex_digit(text[0]) : -1;
    const int low = text.size() == 2 ? hex_digit(text[1]) : -1;
    if (high < 0 || low < 0) {
        source.fail(line, "bad effect '" + text + "': two hexadecimal digits");
    }
    const int effect = high << 4 | low;
    if (!allowed_effect(effect)) {
        source.fail(line, "effect " + text + "h out of range: 1x, 2x, 6x, Ax, Bx or Cx");
    }
    return static_cast<std::uint8_t>(effect);
}

int parse_part(const SourceFile& source, int line, const std::string& text) {
    if (text == ".") {
        return part_empty;
    }
    if (text == "^") {
        return part_key_off;
    }
    const int pitch = parse_pitch(text);
    if (pitch < 0) {
        source.fail(line, "bad note '" + text + "'");
    }
    return pitch;
}

}  // namespace

int parse_pitch(const std::string& text) {
    // A letter's position is its semitone, with spaces where the sharps lie: C is 0, E is 4, F is
    // 5, B is 11. A space would therefore be found too, so it is refused first.
    static constexpr std::string_view letters = "C D EF G A B";
    if (text.size() < 2 || text.size() > 3 || text[0] == ' ') {
        return -1;
    }
    const auto letter = letters.find(text[0]);
    if (letter == std::string_view::npos) {
        return -1;
    }
    int semitone = static_cast<int>(letter);
    if (text.size() == 3) {
        if (text[1] != '#' && text[1] != 'b') {
            return -1;
        }
        // The accidental may cross an octave: "Cb4" is 48 - 1 = 47, the same pitch as "B3".
        semitone += text[1] == '#' ? 1 : -1;
    }
    const char octave = text.back();
    if (octave < '0' || octave > '7') {
        return -1;
    }
    const int pitch = (octave - '0') * 12 + semitone;
    // "Cb0" gives -1 and "B#7" gives 96, so valid letters and octaves can still miss the range.
    return pitch >= 0 && pitch < note_count ? pitch : -1;
}

PhraseRow parse_row(const SourceFile& source, int line, const std::string& token,
                    const std::map<std::string, int>& instruments) {
    PhraseRow row;
    // The token must not be empty, because front() needs a character. The whole remainder is the
    // name, and parts stays empty on such a row.
    if (token.front() == '@') {
        const auto found = instruments.find(token.substr(1));
        if (found == instruments.end()) {
            source.fail(line, "unknown instrument '" + token.substr(1) + "'");
        }
        row.instrument = found->second;
        return row;
    }
    const auto bang = token.find('!');
    if (bang != std::string::npos) {
        row.effect = parse_effect(source, line, token.substr(bang + 1));
    }
    // Without a '!' the position is npos and the whole token is notes.
    const std::string notes = token.substr(0, bang);
    std::size_t start = 0;
    while (true) {
        const auto plus = notes.find('+', start);
        // For the last piece the length is far too large, and substr stops at the end of the text.
        // "A3+C4+E4" gives 45, 48 and 52; a trailing '+' leaves an empty piece, which parse_part
        // rejects.
        row.parts.push_back(parse_part(source, line, notes.substr(start, plus - start)));
        if (plus == std::string::npos) {
            break;
        }
        start = plus + 1;
    }
    return row;
}

}  // namespace assetc::music
