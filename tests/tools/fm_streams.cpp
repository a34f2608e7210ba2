#include "tools/fm_streams.h"

#include <array>
#include <memory>
#include <random>

#include "pc/fm_emulator.h"

namespace testing_support {

namespace {

constexpr std::uint32_t second = 49'716;

// An OPL2's registers: test, timers, note select, and the slots' and channels' own.
std::vector<std::uint8_t> opl2_registers() {
    std::vector<std::uint8_t> regs = {0x01, 0x02, 0x03, 0x04, 0x08, 0xBD};
    for (const int base : {0x20, 0x40, 0x60, 0x80, 0xE0}) {
        for (const int offset : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21}) {
            regs.push_back(static_cast<std::uint8_t>(base + offset));
        }
    }
    for (const int base : {0xA0, 0xB0, 0xC0}) {
        for (int channel = 0; channel < 9; ++channel) {
            regs.push_back(static_cast<std::uint8_t>(base + channel));
        }
    }
    return regs;
}

class Builder {
  public:
    explicit Builder(std::uint32_t seed) : random_(seed) {}

    // One pick to a statement: the order of a call's arguments differs between compilers.
    std::uint32_t pick(std::uint32_t count) { return random_() % count; }
    void write(int reg, int value) {
        writes_.push_back(
            {now_, static_cast<std::uint16_t>(reg), static_cast<std::uint8_t>(value)});
    }
    void wait(std::uint32_t samples) { now_ += samples; }
    std::uint32_t now() const { return now_; }

    // Channel `channel` of register set `set` (0 or 1) as a loud, quickly sounding instrument,
    // keyed on at a random pitch.
    void sound(int set, int channel) {
        const int bank = set << 8;
        const int modulator = channel % 3 + 8 * (channel / 3);
        for (const int slot : {modulator, modulator + 3}) {
            write(bank | (0x20 + slot), static_cast<int>(pick(256)));
            write(bank | (0x40 + slot), static_cast<int>(pick(16)));
            write(bank | (0x60 + slot), 0xF0 | static_cast<int>(pick(16)));
            write(bank | (0x80 + slot), static_cast<int>(pick(256)));
        }
        write(bank | (0xC0 + channel), static_cast<int>(pick(256)));
        write(bank | (0xA0 + channel), static_cast<int>(pick(256)));
        write(bank | (0xB0 + channel), 0x20 | static_cast<int>(pick(32)));
    }
    // `count` writes of random values to random OPL2 registers of the given sets, a key-on
    // among every four, each up to `gap` samples after the one before.
    void scramble(int count, int sets, std::uint32_t gap) {
        static const std::vector<std::uint8_t> regs = opl2_registers();
        for (int i = 0; i < count; ++i) {
            const int bank = static_cast<int>(pick(static_cast<std::uint32_t>(sets))) << 8;
            if (pick(4) == 0) {
                const int channel = static_cast<int>(pick(9));
                write(bank | (0xB0 + channel), 0x20 | static_cast<int>(pick(32)));
            } else {
                const int reg = regs[pick(static_cast<std::uint32_t>(regs.size()))];
                write(bank | reg, static_cast<int>(pick(256)));
            }
            wait(pick(gap + 1));
        }
    }
    // Channel `channel` keyed on or off, its pitch's high bits and block at random.
    void key(int channel, bool on) {
        write(0xB0 + channel, (on ? 0x20 : 0) | static_cast<int>(pick(32)));
    }
    // Both slots of the channel made to fade out within a few hundred samples once released.
    void quick_release(int channel) {
        const int modulator = channel % 3 + 8 * (channel / 3);
        for (const int slot : {modulator, modulator + 3}) {
            write(0x80 + slot, static_cast<int>(pick(256) | 0x0C));
        }
    }
    // A random write to one of the channel's own registers, slots or channel.
    void touch(int channel) {
        const int modulator = channel % 3 + 8 * (channel / 3);
        static constexpr std::array<int, 7> bases = {0x20, 0x40, 0x60, 0x80, 0xE0, 0xA0, 0xC0};
        const int base = bases[pick(bases.size())];
        const int value = static_cast<int>(pick(256));
        if (base >= 0xA0) {
            write(base + channel, value);
        } else {
            write(base + modulator + 3 * static_cast<int>(pick(2)), value);
        }
    }
    FmStream done(std::string_view name) { return {name, now_ + second / 2, std::move(writes_)}; }

  private:
    std::mt19937 random_;
    std::uint32_t now_ = 0;
    std::vector<FmWrite> writes_;
};

FmStream every_register() {
    Builder b(1);
    for (int channel = 0; channel < 9; ++channel) {
        b.sound(0, channel);
    }
    b.scramble(12'000, 1, 40);
    return b.done("every register of an OPL2");
}

FmStream rhythm_mode() {
    Builder b(2);
    for (int channel = 0; channel < 9; ++channel) {
        b.sound(0, channel);
    }
    while (b.now() < 6 * second) {
        // Rhythm on, random drums keyed, random depths; now and then off again.
        const int rhythm = b.pick(8) == 0 ? 0 : 0x20;
        b.write(0xBD, rhythm | static_cast<int>(b.pick(256) & 0xDF));
        for (int channel = 6; channel < 9; ++channel) {
            b.write(0xA0 + channel, static_cast<int>(b.pick(256)));
            b.write(0xB0 + channel, static_cast<int>(b.pick(64)));
            if (b.pick(3) == 0) {
                b.write(0xC0 + channel, static_cast<int>(b.pick(256)));
            }
        }
        b.wait(100 + b.pick(2'000));
    }
    return b.done("rhythm mode");
}

FmStream every_waveform() {
    Builder b(3);
    b.write(0x01, 0x20);  // the OPL2's waveform enable
    for (int channel = 0; channel < 9; ++channel) {
        b.sound(0, channel);
    }
    constexpr std::array<int, 18> slots = {0,  1,  2,  3,  4,  5,  8,  9,  10,
                                           11, 12, 13, 16, 17, 18, 19, 20, 21};
    for (int round = 0; round < 400; ++round) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            b.write(0xE0 + slots[i], static_cast<int>((round + i + b.pick(2)) % 8));
        }
        const int channel = static_cast<int>(b.pick(9));
        b.write(0xC0 + channel, static_cast<int>(b.pick(16)));  // feedback
        b.wait(b.pick(800));
    }
    return b.done("every waveform");
}

FmStream key_on_storms() {
    Builder b(4);
    for (int channel = 0; channel < 9; ++channel) {
        b.sound(0, channel);
    }
    for (int storm = 0; storm < 12; ++storm) {
        // More writes at one moment than Nuked's buffer of 1,024 holds.
        for (int i = 0; i < 2'500; ++i) {
            const int channel = static_cast<int>(b.pick(9));
            b.write(0xB0 + channel, static_cast<int>(b.pick(64)));
        }
        b.scramble(50, 1, 3);
        b.wait(b.pick(6'000));
    }
    return b.done("key-on storms");
}

// Channels released until their slots' envelopes end, left so through silences of up to a
// second, written to while they are so (every register of theirs, vibrato and tremolo depth),
// and keyed on again; some held through a sustain that does not hold, so that their envelopes
// end with the key still on and a second key-on does nothing.
FmStream idle_slots() {
    Builder b(7);
    b.write(0x01, 0x20);
    for (int channel = 0; channel < 9; ++channel) {
        b.sound(0, channel);
    }
    for (int round = 0; round < 120; ++round) {
        for (int channel = 0; channel < 9; ++channel) {
            if (b.pick(2) == 0) {
                b.quick_release(channel);
                if (b.pick(4) == 0) {
                    b.write(0x20 + channel % 3 + 8 * (channel / 3) + 3,
                            static_cast<int>(b.pick(16)));
                } else {
                    b.key(channel, false);
                }
            }
        }
        b.wait(b.pick(3) == 0 ? b.pick(second) : b.pick(2'000));
        for (int i = static_cast<int>(b.pick(12)); i > 0; --i) {
            b.touch(static_cast<int>(b.pick(9)));
            b.wait(b.pick(300));
        }
        if (b.pick(3) == 0) {
            b.write(0xBD, static_cast<int>(b.pick(256) & 0xC0));
        }
        for (int channel = 0; channel < 9; ++channel) {
            if (b.pick(2) == 0) {
                b.key(channel, true);
            }
        }
        b.wait(b.pick(4'000));
    }
    return b.done("idle slots: released, written and keyed again");
}

// Rhythm mode with its drums mostly unkeyed and their slots at rest, keyed now and then after
// long silences, their registers and the melodic channels' written while they rest.
FmStream rhythm_at_rest() {
    Builder b(8);
    for (int channel = 0; channel < 9; ++channel) {
        b.sound(0, channel);
        b.quick_release(channel);
    }
    for (int channel = 6; channel < 9; ++channel) {
        b.key(channel, false);
    }
    b.write(0xBD, 0x20);
    while (b.now() < 20 * second) {
        b.wait(b.pick(2) == 0 ? b.pick(second) : b.pick(3'000));
        for (int i = static_cast<int>(b.pick(6)); i > 0; --i) {
            b.touch(static_cast<int>(b.pick(9)));
        }
        // One drum or two keyed for a moment, or now and then rhythm mode off and on.
        const int drums = b.pick(10) == 0 ? 0 : 0x20;
        int keyed = 1 << b.pick(5);
        if (b.pick(4) == 0) {
            keyed |= 1 << b.pick(5);
        }
        b.write(0xBD, drums | static_cast<int>(b.pick(4) << 6) | keyed);
        b.wait(b.pick(1'500));
        b.write(0xBD, 0x20 | static_cast<int>(b.pick(4) << 6));
        if (b.pick(4) == 0) {
            const int channel = static_cast<int>(b.pick(9));
            b.key(channel, b.pick(2) == 0);
        }
    }
    return b.done("rhythm mode with its drums at rest");
}

FmStream opl3_from_mid_stream() {
    Builder b(5);
    for (int channel = 0; channel < 9; ++channel) {
        b.sound(0, channel);
    }
    b.scramble(3'000, 1, 40);
    b.write(0x105, 0x01);                          // the OPL3's mode bit
    b.write(0x104, static_cast<int>(b.pick(64)));  // four-operator channels
    for (int channel = 0; channel < 9; ++channel) {
        b.sound(1, channel);
    }
    b.scramble(6'000, 2, 40);
    return b.done("OPL3 from mid-stream");
}

FmStream second_set_without_opl3_mode() {
    Builder b(6);
    for (int channel = 0; channel < 9; ++channel) {
        b.sound(0, channel);
    }
    b.scramble(3'000, 1, 40);
    for (int channel = 0; channel < 9; ++channel) {
        b.sound(1, channel);
    }
    b.scramble(3'000, 2, 40);
    return b.done("the second register set without the OPL3's mode");
}

}  // namespace

std::vector<FmStream> fm_streams() {
    std::vector<FmStream> streams;
    for (FmStream (*make)() :
         {every_register, rhythm_mode, every_waveform, key_on_storms, idle_slots, rhythm_at_rest,
          opl3_from_mid_stream, second_set_without_opl3_mode}) {
        streams.push_back(make());
    }
    return streams;
}

std::vector<std::int16_t> play_fm_stream(const FmStream& stream, bool whole) {
    const auto emulator = std::make_unique<FmEmulator>();
    fm_emulator_reset(emulator.get());
    emulator->whole = whole ? 1 : 0;
    std::vector<std::int16_t> out(stream.samples);
    std::uint32_t made = 0;
    const auto make_until = [&](std::uint32_t sample) {
        fm_emulator_generate(emulator.get(), out.data() + made, sample - made);
        made = sample;
    };
    for (const FmWrite& w : stream.writes) {
        make_until(w.sample);
        fm_emulator_write(emulator.get(), w.reg, w.value);
    }
    make_until(stream.samples);
    return out;
}

}  // namespace testing_support
