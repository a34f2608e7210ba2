/*
 * Plays an HSC module by turning its rows into OPL2 register writes. hsc_start fills the HscPlayer
 * and prepares the chip, and must run before hsc_step, which counts ticks and plays a row when the
 * count runs out. For a row it finds the pattern through the order list and hands each channel's
 * note and effect to play_channel, which acts on the effect before the note. The module is read in
 * place, so it has to outlive the player.
 */
#include "kit/hsc_player.h"

#include "kit/opl2_registers.h"

namespace kit {

namespace {

namespace hsc = intro::hsc;
using enum hsc::InstrumentByte;
using namespace opl2;

constexpr std::uint8_t highest_note = hsc::note_first + hsc::note_count - 1;
// write_fade_level doubles the count, so the fade starts at total level 62, one step short of full
// attenuation at 63.
constexpr std::uint8_t fade_in_start = 31;
// Register BDh's bit for the percussion on channels 6, 7 and 8.
constexpr std::uint8_t percussion_bit[3] = {0x10, 0x01, 0x02};
constexpr int first_percussion_channel = 6;

using Instrument = const std::uint8_t*;

Instrument instrument(const HscPlayer& p, std::uint8_t number) {
    return p.module + hsc::instruments_offset + (number & 0x7F) * hsc::instrument_size;
}

// The module stores key scale levels with bit 7 flipped wherever bit 6 is set.
std::uint8_t stored_level(std::uint8_t value) {
    // 0x40 becomes 0xC0 and 0xC0 becomes 0x40; 0x3F and 0x80 pass unchanged.
    return (value & 0x40) != 0 ? static_cast<std::uint8_t>(value ^ 0x80) : value;
}

void write(const HscPlayer& p, std::uint8_t reg, std::uint8_t value) {
    p.write(p.write_context, reg, value);
}

bool additive(Instrument instr) {
    return (instr[feedback_and_connection] & 1) != 0;
}

// A total level with the instrument's key scale level kept.
std::uint8_t with_level(std::uint8_t stored, std::uint8_t total_level) {
    // total_level must stay within 0..63 or it would spill into the key scale bits; the callers
    // reach 62 at most. Stored 0x4A with level 0x14 gives 0xC0 | 0x14 = 0xD4.
    return static_cast<std::uint8_t>((stored_level(stored) & 0xC0) | total_level);
}

void set_instrument(HscPlayer& p, int c, std::uint8_t number) {
    Instrument instr = instrument(p, number);
    const auto channel = static_cast<std::uint8_t>(c);
    p.channels[c].instrument = number & 0x7F;
    // Keys the channel off first, so that no held note sounds through a half-changed instrument.
    write(p, key_block_frequency + channel, 0);
    write(p, feedback_connection + channel, instr[feedback_and_connection]);
    write(p, character + carrier_slot(c), instr[carrier_character]);
    write(p, character + modulator_slot(c), instr[modulator_character]);
    write(p, attack_decay + carrier_slot(c), instr[carrier_attack_decay]);
    write(p, attack_decay + modulator_slot(c), instr[modulator_attack_decay]);
    write(p, sustain_release + carrier_slot(c), instr[carrier_sustain_release]);
    write(p, sustain_release + modulator_slot(c), instr[modulator_sustain_release]);
    write(p, waveform + carrier_slot(c), instr[carrier_waveform]);
    write(p, waveform + modulator_slot(c), instr[modulator_waveform]);
    write(p, level + carrier_slot(c), stored_level(instr[carrier_level]));
    write(p, level + modulator_slot(c), stored_level(instr[modulator_level]));
}

// The frequency number's bits 8 and up go into B0h over its two low bits, as they are.
void write_frequency(HscPlayer& p, int c) {
    HscChannel& ch = p.channels[c];
    const auto channel = static_cast<std::uint8_t>(c);
    // Frequency 0x2AE with key_block 0x31 sends 0xAE to the low register and makes key_block 0x32,
    // keeping key and block.
    ch.key_block = static_cast<std::uint8_t>((ch.key_block & ~3) | (ch.frequency >> 8));
    write(p, frequency_low + channel, static_cast<std::uint8_t>(ch.frequency & 0xFF));
    write(p, key_block_frequency + channel, ch.key_block);
}

// The fade-in sets every channel's level from its count: carrier, and the modulator too where
// it sounds (additive); an FM modulator gets its instrument's own level back.
void write_fade_level(HscPlayer& p, int c) {
    Instrument instr = instrument(p, p.channels[c].instrument);
    const auto total_level = static_cast<std::uint8_t>(p.fade_in * 2);
    write(p, level + carrier_slot(c), with_level(instr[carrier_level], total_level));
    write(p, level + modulator_slot(c),
          additive(instr) ? with_level(instr[modulator_level], total_level)
                          : stored_level(instr[modulator_level]));
}

void play_note(HscPlayer& p, int c, std::uint8_t note, std::int8_t slide) {
    HscChannel& ch = p.channels[c];
    const auto channel = static_cast<std::uint8_t>(c);
    if (note == hsc::note_key_off) {
        ch.frequency = static_cast<std::uint16_t>(ch.frequency + slide);
        ch.key_block = static_cast<std::uint8_t>(ch.key_block & ~key_on);
        write(p, key_block_frequency + channel, ch.key_block);
        return;
    }
    // The chip starts an envelope when the key bit goes from 0 to 1, so a note still held must be
    // dropped first. A note above the range ends here, with the channel keyed off.
    write(p, key_block_frequency + channel, 0);
    if (note > highest_note) {
        return;
    }
    // Note 14 gives n = 13: semitone 1 in block 1, so key_block starts as 0x20 | 1 << 2 = 0x24 on
    // a melodic channel.
    const int n = note - 1;
    Instrument instr = instrument(p, ch.instrument);
    const bool percussion = p.rhythm_mode && c >= first_percussion_channel;
    ch.frequency =
        static_cast<std::uint16_t>(hsc::semitone_fnum[n % 12] + (instr[fine_tune] >> 4) + slide);
    ch.key_block = static_cast<std::uint8_t>((percussion ? 0 : key_on) | (n / 12) << 2);
    write_frequency(p, c);
    if (percussion) {
        const std::uint8_t bit = percussion_bit[c - first_percussion_channel];
        // Dropping the bit and setting it again strikes this drum afresh while the others keep
        // theirs: with rhythm_bits at 0x31, channel 6 writes 0x21 and then 0x31.
        write(p, rhythm, static_cast<std::uint8_t>(p.rhythm_bits & ~bit));
        p.rhythm_bits = static_cast<std::uint8_t>(p.rhythm_bits | percussion_mode | bit);
        write(p, rhythm, p.rhythm_bits);
    }
}

void play_channel(HscPlayer& p, int c, std::uint8_t note, std::uint8_t effect) {
    if (note >= hsc::note_set_instrument) {  // the effect byte names the new instrument
        set_instrument(p, c, effect);
        return;
    }
    Instrument instr = instrument(p, p.channels[c].instrument);
    const auto channel = static_cast<std::uint8_t>(c);
    const auto x = static_cast<std::uint8_t>(effect & 0x0F);
    std::int8_t slide = 0;
    switch (effect & 0xF0) {
        case hsc::effect_none:
            if (effect == hsc::effect_pattern_break) {
                p.leave_pattern = true;
            } else if (effect == hsc::effect_fade_in) {
                p.fade_in = fade_in_start;
            } else if (effect == hsc::effect_rhythm_on) {
                p.rhythm_mode = true;
            } else if (effect == hsc::effect_rhythm_off) {
                p.rhythm_mode = false;
            }
            break;
        case hsc::effect_slide_up:
        case hsc::effect_slide_down:
            slide = static_cast<std::int8_t>((effect & 0xF0) == hsc::effect_slide_up ? x : -x);
            // With a note, play_note adds the slide itself; bending the frequency here too would
            // count it twice on a key-off.
            if (note == 0) {
                p.channels[c].frequency =
                    static_cast<std::uint16_t>(p.channels[c].frequency + slide);
                write_frequency(p, c);
            }
            break;
        case hsc::effect_feedback:
            write(p, feedback_connection + channel,
                  static_cast<std::uint8_t>(x << 1 | (instr[feedback_and_connection] & 1)));
            break;
        case hsc::effect_carrier_volume:
            write(p, level + carrier_slot(c), with_level(instr[carrier_level], x << 2));
            break;
        case hsc::effect_modulator_volume:
            write(p, level + modulator_slot(c), with_level(instr[modulator_level], x << 2));
            break;
        case hsc::effect_instrument_volume:
            write(p, level + carrier_slot(c), with_level(instr[carrier_level], x << 2));
            // In FM the modulator's level shapes the tone, not the loudness, so it follows the
            // volume only when both operators are heard.
            if (additive(instr)) {
                write(p, level + modulator_slot(c), with_level(instr[modulator_level], x << 2));
            }
            break;
        case hsc::effect_position_jump:
            // The remaining channels of this row still play, since hsc_step already holds the
            // row's address.
            p.order = x;  // the row's end moves on by one more entry
            p.leave_pattern = true;
            break;
        case hsc::effect_speed:
            // The added 1 keeps speed from being 0, which would make ticks_to_row wrap to 255 at
            // the next decrement.
            p.speed = static_cast<std::uint8_t>(x + 1);
            break;
        default:
            break;
    }
    // Comes after the effects, so a running fade overrides their volumes, and before the note, so
    // that it is keyed at the faded level.
    if (p.fade_in != 0) {
        write_fade_level(p, c);
    }
    if (note != 0) {
        play_note(p, c, note, slide);
    }
}

// The pattern of the current order entry, after following jumps and the end of the list; a list
// that only jumps plays nothing rather than loop for ever.
bool find_pattern(HscPlayer& p, std::uint8_t& pattern) {
    // Following a jump or the list's end uses up one try. The entry reached stays in p.order, so
    // hsc_step moves on from there.
    for (std::size_t tries = 0; tries <= hsc::order_list_size; ++tries) {
        const std::uint8_t entry = p.order < hsc::order_list_size
                                       ? p.module[hsc::order_list_offset + p.order]
                                       : hsc::order_end;
        // An entry that names a pattern, or jumps to an entry, at or beyond the pattern count
        // ends the list as FFh does.
        if (entry == hsc::order_end || (entry & 0x7F) >= p.pattern_count) {
            p.order = 0;
        } else if (entry >= hsc::order_jump) {
            p.order = entry & 0x7F;
        } else {
            pattern = entry;
            return true;
        }
    }
    return false;
}

}  // namespace

void hsc_start(HscPlayer& player, const std::uint8_t* module, std::uint8_t pattern_count,
               opl2::Write write_register, void* write_context) {
    player = {};
    player.module = module;
    player.pattern_count = pattern_count;
    player.write = write_register;
    player.write_context = write_context;
    player.speed = hsc::start_ticks_per_row;
    player.ticks_to_row = 1;
    // Has to precede set_instrument, as the OPL2 heeds the waveform registers only with this bit
    // on.
    write(player, test_and_waveform, waveforms_enabled);
    write(player, keyboard_split, note_select);
    write(player, rhythm, 0);
    for (int c = 0; c < hsc::channel_count; ++c) {
        set_instrument(player, c, static_cast<std::uint8_t>(c));
    }
}

void hsc_step(HscPlayer& p) {
    if (--p.ticks_to_row != 0) {
        return;
    }
    std::uint8_t pattern = 0;
    if (find_pattern(p, pattern)) {
        const std::uint8_t* row = p.module + hsc::row_offset(pattern, p.row);
        for (int c = 0; c < hsc::channel_count; ++c) {
            play_channel(p, c, row[2 * c], row[2 * c + 1]);
        }
        if (++p.row == hsc::rows_per_pattern || p.leave_pattern) {
            p.row = 0;
            ++p.order;
            p.leave_pattern = false;
        }
        // Falls once a row, after the channels have used it, so the total level drops by 2 each
        // row: 62, 60, down to 2.
        if (p.fade_in != 0) {
            --p.fade_in;
        }
    }
    // Reloaded even when no pattern was found, or the count would wrap from 0 to 255. A speed
    // effect in this row already sets this wait.
    p.ticks_to_row = p.speed;
}

}  // namespace kit
