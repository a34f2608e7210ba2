// Register streams for the FM chip's emulator that reach every part of it an OPL2's path must
// match the whole chip in: every register, rhythm mode, every waveform, storms of key-ons that
// overrun Nuked's write buffer, slots whose envelopes have ended (through silences, written to
// and keyed again, drums among them), and the second register set (the OPL3's mode bit among
// it) written from mid-stream. Made from a fixed seed by std::mt19937, whose numbers every platform
// gives alike, so native and WebAssembly builds play the same streams.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace testing_support {

struct FmWrite {
    std::uint32_t sample;  // written after this many samples
    std::uint16_t reg;
    std::uint8_t value;
};

struct FmStream {
    std::string_view name;
    std::uint32_t samples;
    std::vector<FmWrite> writes;  // in time order
};

std::vector<FmStream> fm_streams();

// The stream's samples through pc/fm_emulator.h; `whole` runs Nuked whole from the start, as
// the second register set's first write makes it.
std::vector<std::int16_t> play_fm_stream(const FmStream& stream, bool whole);

}  // namespace testing_support
