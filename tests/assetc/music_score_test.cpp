// The score compiler: what a small score turns into, and the mistakes it rejects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "assetc/compilers.h"
#include "assetc/music_score.h"
#include "door/hsc_format.h"
#include "tools/compile_error.h"

namespace {

using namespace intro::hsc;

// Line numbers matter: the rejection cases below edit and name them.
std::vector<std::string> small_score() {
    // The phrase tune has four rows, so sixteen repeats fill the 64 rows of a pattern; dyad has
    // two, so 31 repeats and two rests do the same.
    std::vector<std::string> lines = {
        "instrument lead 0 9",                                                               // 1
        "    modulator mult=1 level=10 attack=15 decay=2 sustain=3 release=4 ksl=1",         // 2
        "    carrier   mult=0.5 level=0 attack=14 decay=1 sustain=5 release=6 hold wave=2",  // 3
        "    channel   feedback=3 fm fine=2",                                                // 4
        "voice lead 0",                                                                      // 5
        "voice pair 1 2   # two channels",                                                   // 6
        "phrase tune",                                                                       // 7
        "    C4 . ^ @lead",                                                                  // 8
        "phrase dyad",                                                                       // 9
        "    C4+E4 .!C4",                                                                    // 10
        "order 0 1",                                                                         // 11
        "order 0",                                                                           // 12
        "pattern 0",                                                                         // 13
        "    lead: tune*16",                                                                 // 14
        "    pair: dyad+2*31 rest*2",                                                        // 15
    };
    for (int number = 1; number < module_pattern_count; ++number) {
        lines.push_back("pattern " + std::to_string(number));
        lines.push_back("    lead: tune*16");
    }
    return lines;
}

std::vector<std::uint8_t> compile(const std::vector<std::string>& lines) {
    return assetc::music::read_score(assetc::SourceFile("score.txt", lines));
}

// Reads pattern 0 only. A row holds one two-byte cell per channel, note first and effect second:
// row 1, channel 2 is cell 1 * 9 + 2 = 11, so its note is 22 bytes past pattern_offset and its
// effect 23.
std::uint8_t note_at(const std::vector<std::uint8_t>& module, int row, int channel) {
    return module[pattern_offset + (row * channel_count + channel) * 2];
}

std::uint8_t effect_at(const std::vector<std::uint8_t>& module, int row, int channel) {
    return module[pattern_offset + (row * channel_count + channel) * 2 + 1];
}

}  // namespace

TEST(MusicScore, InstrumentSettingsBecomeTheRegisterBytes) {
    const auto module = compile(small_score());
    ASSERT_EQ(module.size(), module_size);
    // Carrier first; the modulator's scaling 1 is stored so that the player's bit swap gives
    // the chip 40h.
    const std::vector<std::uint8_t> lead = {0x20, 0x01, 0x00, 0xC0 | 10, 0xE1, 0xF2,
                                            0x56, 0x34, 0x06, 2,         0,    0x20};
    // The carrier's hold gives 20h, with its multiplier 0.5 stored as 0; its attack 14 and decay 1
    // pack into E1h, its sustain 5 and release 6 into 56h. After the pairs come feedback 3 shifted
    // up one bit as 06h, the two waves, and fine 2 in the high half of the last byte as 20h.
    EXPECT_EQ(std::vector<std::uint8_t>(module.begin(), module.begin() + 12), lead);
    // The instrument line names slots 0 and 9, so the same 12 bytes must appear again at 9 * 12 =
    // 108.
    EXPECT_EQ(std::vector<std::uint8_t>(module.begin() + 9 * 12, module.begin() + 10 * 12), lead);
    EXPECT_EQ(module[12], 0) << "slot 1 stays empty";
}

TEST(MusicScore, OrderLinesJoinAndEndTheList) {
    const auto module = compile(small_score());
    const std::vector<std::uint8_t> order(module.begin() + order_list_offset,
                                          module.begin() + order_list_offset + 5);
    // The two order lines give 0, 1 and 0; FFh ends the list, and the byte after it is 0.
    EXPECT_EQ(order, (std::vector<std::uint8_t>{0, 1, 0, 0xFF, 0}));
}

TEST(MusicScore, RowsBecomeCells) {
    const auto module = compile(small_score());
    EXPECT_EQ(note_at(module, 0, 0), 49) << "C4 is note 48, stored plus one";
    // The remaining rows of tune in turn: a dot stores 0, ^ stores 7Fh, and @lead stores 80h with
    // the slot in the effect byte.
    EXPECT_EQ(note_at(module, 1, 0), 0);
    EXPECT_EQ(note_at(module, 2, 0), 0x7F);
    EXPECT_EQ(note_at(module, 3, 0), 0x80);
    EXPECT_EQ(effect_at(module, 3, 0), 0) << "the effect byte names the instrument slot";
    // A chord spreads over the voice's channels; the transposition moves every note.
    EXPECT_EQ(note_at(module, 0, 1), 51);
    // E4 is 4 * 12 + 4 = 52; raised by 2 and stored plus one it is 55, just as C4 becomes 48 + 2 +
    // 1 = 51.
    EXPECT_EQ(note_at(module, 0, 2), 55);
    // The C4 after the exclamation mark is a hexadecimal effect, not a note, and goes to both
    // channels of the voice.
    EXPECT_EQ(effect_at(module, 1, 1), 0xC4);
    EXPECT_EQ(effect_at(module, 1, 2), 0xC4);
    // The 31 repeats of two rows fill rows 0 to 61, so row 62 is the first rest.
    EXPECT_EQ(note_at(module, 62, 1), 0);
    EXPECT_EQ(note_at(module, 0, 3), 0) << "channels without a voice stay empty";
}

TEST(MusicScore, MalformedScoresAreRejectedWithLineAndReason) {
    using Lines = std::vector<std::string>;
    // Line `line` (from 1) of the small score replaced, and the error at `error_line`.
    const auto replaced = [](int line, const char* text, int error_line, const char* reason) {
        // The lambda keeps only a pointer to the text, so the text must outlive the case, as
        // string literals do. The error line is reduced by one because SourceEdit counts from 0.
        return testing_support::SourceEdit{text,
                                           [line, text](Lines& lines) { lines[line - 1] = text; },
                                           static_cast<std::size_t>(error_line - 1), reason};
    };
    const testing_support::SourceEdit cases[] = {
        replaced(8, "    C4 H4 ^ .", 8, "bad note 'H4'"),
        replaced(8, "    C4 C8 ^ .", 8, "bad note 'C8'"),
        replaced(8, "    C4 c4 ^ .", 8, "bad note 'c4'"),
        replaced(8, "    C4 . ^ @organ", 8, "unknown instrument 'organ'"),
        replaced(14, "    lead: tune*15", 14, "voice 'lead' has 60 rows, a pattern has 64"),
        replaced(14, "    lead: tune*17", 14, "voice 'lead' has 68 rows, a pattern has 64"),
        replaced(14, "    lead: tune+60*16", 14,
                 "'tune' transposed by 60 leaves the note range C0..B7"),
        replaced(14, "    lead: dyad*32", 14,
                 "'dyad' has rows of 2 notes, voice 'lead' has 1 channels"),
        replaced(14, "    lead: tunes*16", 14, "unknown phrase 'tunes'"),
        replaced(14, "    bass: tune*16", 14, "expected 'VOICE:', found unknown voice 'bass:'"),
        replaced(2, "    modulator mult=1 level=64 attack=15 decay=2 sustain=3 release=4", 2,
                 "level 64 out of range 0..63"),
        replaced(2, "    modulator mult=11 level=6 attack=15 decay=2 sustain=3 release=4", 2,
                 "multiplier '11' out of range: 0.5, 1..10, 12 or 15"),
        replaced(2, "    modulator mult=1 level=6 attack=15 decay=2 sustain=3", 2,
                 "'release' missing"),
        replaced(2, "    modulator mult=1 level=6 attack=15 decay=2 sustain=3 release=4 loud", 2,
                 "unknown setting 'loud'"),
        replaced(4, "    channel feedback=8 fm", 4, "feedback 8 out of range 0..7"),
        replaced(1, "instrument lead 128", 1, "instrument slot 128 out of range 0..127"),
        replaced(6, "voice pair 1 9", 6, "channel 9 out of range 0..8"),
        replaced(6, "voice pair 0 1", 6, "channel 0 belongs to two voices"),
        replaced(10, "    C4+E4 .!05", 10, "effect 05h out of range: 1x, 2x, 6x, Ax, Bx or Cx"),
        replaced(10, "    C4+E4 .!D", 10, "bad effect 'D': two hexadecimal digits"),
        replaced(11, "order 0 17", 11, "order entry 17 out of range 0..16"),
        replaced(13, "pattern 17", 13, "pattern 17 out of range 0..16"),
        replaced(13, "pattern 1", 16, "pattern 1 defined twice"),
        {"pattern 5 left out",
         [](Lines& lines) {
             // Removes the pattern's heading and its single voice line. No line is left to blame,
             // so the error is expected for the whole file.
             const auto at = std::find(lines.begin(), lines.end(), "pattern 5");
             lines.erase(at, at + 2);
         },
         testing_support::whole_file, "pattern 5 is missing"},
    };
    testing_support::expect_rejections(assetc::compile_music, "score.txt", small_score(), cases);
}

TEST(MusicScore, CompilerWritesTheModuleArray) {
    assetc::CppWriter out("intro/assets/assets.h", "intro");
    assetc::compile_music(assetc::SourceFile("score.txt", small_score()), out);
    // The 128 instruments of 12 bytes take 1536 bytes, and 17 patterns of 64 rows, 9 channels and
    // 2 bytes take 19584; the remaining 51 hold the order list.
    EXPECT_NE(out.text().find("extern const std::uint8_t MusicModule[21171] = {"),
              std::string::npos);
}
