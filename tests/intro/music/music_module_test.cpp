// The built-in module against the rules the HSC player and the intro rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "door/hsc_format.h"
#include "intro/assets/assets.h"

namespace {

using namespace intro::hsc;

// Reads the built-in module's bytes directly, with no player and no machine, so a failure here
// points at the data itself. cell() decodes the pattern data and instrument_defined() looks into
// the instrument table at the start of the module. expected_order serves twice: it is compared
// with the stored order list, and it is the path by which the instrument test walks the song. A
// change to the song's order therefore has to be made here too.
const std::vector<int> expected_order = {0, 1, 1, 2,  2,  3,  4,  5,  5,  6,  6,  7,  8,
                                         9, 8, 9, 10, 10, 11, 11, 12, 12, 13, 12, 14, 15,
                                         8, 9, 8, 9,  10, 10, 11, 11, 12, 12, 13, 16};

// The range is half open: note_first + note_count is already no note.
bool is_note(std::uint8_t note) {
    return note >= note_first && note < note_first + note_count;
}

struct Cell {
    std::uint8_t note;
    std::uint8_t effect;
};

// Patterns lie one after another, each row by row, with two bytes for each channel. Row 1, channel
// 0 thus starts channel_count * 2 bytes after row 0, channel 0. The indices are not checked, so
// callers keep to the loop limits.
Cell cell(int pattern, int row, int channel) {
    const std::size_t at =
        pattern_offset + pattern * pattern_size + (row * channel_count + channel) * 2;
    return {intro::MusicModule[at], intro::MusicModule[at + 1]};
}

// A slot counts as defined as soon as one of its bytes is not 0; the table starts at offset 0 of
// the module.
bool instrument_defined(int slot) {
    for (std::size_t i = 0; i < instrument_size; ++i) {
        if (intro::MusicModule[slot * instrument_size + i] != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(MusicModule, HasTheModuleLayoutSize) {
    EXPECT_EQ(intro::music_module_size, 21171);
    EXPECT_EQ(module_size, 21171u);
}

// The 38 orders are followed by the end mark as entry 39, and resize() fills the rest with zeros.
// The comparison covers the full list, so stray bytes after the end mark fail as well.
TEST(MusicModule, OrderListIsTheSongThenEndThenZeros) {
    std::vector<int> expected = expected_order;
    expected.push_back(order_end);
    expected.resize(order_list_size, 0);
    const std::vector<int> actual(intro::MusicModule + order_list_offset,
                                  intro::MusicModule + order_list_offset + order_list_size);
    EXPECT_EQ(actual, expected);
}

TEST(MusicModule, NoteBytesAreNotesKeyOffsOrInstrumentSwitches) {
    for (int pattern = 0; pattern < module_pattern_count; ++pattern) {
        for (int row = 0; row < rows_per_pattern; ++row) {
            for (int channel = 0; channel < channel_count; ++channel) {
                const Cell c = cell(pattern, row, channel);
                const bool note = is_note(c.note);
                // With this note byte the effect byte is a slot number, so it has to stay below
                // instrument_count.
                const bool instrument =
                    c.note == note_set_instrument && c.effect < instrument_count;
                EXPECT_TRUE(c.note == note_none || note || c.note == note_key_off || instrument)
                    << "pattern " << pattern << " row " << row << " channel " << channel;
            }
        }
    }
}

// The set holds channel numbers, so a channel with many notes counts once, and key-offs or
// instrument switches alone do not count.
TEST(MusicModule, EveryPatternPlaysSeveralChannels) {
    for (int pattern = 0; pattern < module_pattern_count; ++pattern) {
        std::set<int> playing;
        for (int row = 0; row < rows_per_pattern; ++row) {
            for (int channel = 0; channel < channel_count; ++channel) {
                const auto note = cell(pattern, row, channel).note;
                if (is_note(note)) {
                    playing.insert(channel);
                }
            }
        }
        EXPECT_GE(playing.size(), 3u) << "pattern " << pattern;
    }
}

// Follows the instruments through the song as the player does: each note must sound a defined
// instrument, and the song must end with every channel back on the sound it starts with, or
// the second time round would sound different from the first.
TEST(MusicModule, NotesUseDefinedInstrumentsAndTheLoopRestoresThem) {
    // Declared outside the loops because an instrument stays on its channel across rows and
    // patterns. Channel n starts on instrument n.
    std::array<int, channel_count> current{};
    for (int channel = 0; channel < channel_count; ++channel) {
        current[channel] = channel;
    }
    const auto start = current;
    // Goes by song order, not pattern number: a repeated pattern may meet other instruments the
    // second time.
    for (const int pattern : expected_order) {
        for (int row = 0; row < rows_per_pattern; ++row) {
            for (int channel = 0; channel < channel_count; ++channel) {
                const Cell c = cell(pattern, row, channel);
                if (c.note >= note_set_instrument) {
                    current[channel] = c.effect;
                } else if (is_note(c.note)) {
                    EXPECT_TRUE(instrument_defined(current[channel]))
                        << "pattern " << pattern << " row " << row << " channel " << channel
                        << " plays instrument " << current[channel];
                }
            }
        }
    }
    for (int channel = 0; channel < channel_count; ++channel) {
        // Compares the instruments' bytes, not their numbers: a channel may end on another slot if
        // that slot holds the same sound.
        EXPECT_TRUE(std::equal(intro::MusicModule + current[channel] * instrument_size,
                               intro::MusicModule + (current[channel] + 1) * instrument_size,
                               intro::MusicModule + start[channel] * instrument_size))
            << "channel " << channel << " ends on instrument " << current[channel];
    }
}

// Breaks, jumps, speed changes and rhythm mode would change the song's length or shape.
TEST(MusicModule, EffectsLeaveTheSongStructureAlone) {
    for (int pattern = 0; pattern < module_pattern_count; ++pattern) {
        for (int row = 0; row < rows_per_pattern; ++row) {
            for (int channel = 0; channel < channel_count; ++channel) {
                const Cell c = cell(pattern, row, channel);
                // The high four bits are the kind of effect and the low four its parameter: 0x53
                // gives 0x50.
                const int kind = c.effect & 0xF0;
                if (c.note >= note_set_instrument) {
                    continue;  // the effect byte is the instrument number
                }
                // Kind 0 is refused unless the whole byte is effect_none.
                EXPECT_TRUE(kind != 0 || c.effect == effect_none)
                    << "pattern " << pattern << " row " << row;
                EXPECT_TRUE(kind != effect_position_jump && kind != effect_speed)
                    << "pattern " << pattern << " row " << row;
            }
        }
    }
}
