/*
 * Builds a DRO capture in memory and writes it to disk in one go at the end. Each register write
 * first brings the delays up to its own time, then adds a pair of register code and value; a
 * register gets its code the first time it is written. The header holds the pair count and the
 * length, which are known only after the last write, so finish adds the closing delay, assembles
 * the whole file, writes it and commits it.
 */
#include "host/virtual/dro_writer.h"

#include "system/little_endian.h"

#include <algorithm>

namespace host {

namespace {

// Codes below 128 name a register of the first chip (the only one of an OPL2); the two after
// the table are the delays.
constexpr std::size_t max_registers = 126;
constexpr std::uint32_t long_delay_unit = 256;

// Rounds to the nearest millisecond by adding half a second's worth of counts before dividing. It
// is applied to times since the start, not to the gaps between writes, so rounding errors do not
// add up over a long run.
std::uint64_t milliseconds_at(pc::PitTime time) {
    return static_cast<std::uint64_t>((time * 1000 + pc::pit_hz / 2) / pc::pit_hz);
}

}  // namespace

sys::Result<std::unique_ptr<DroWriter>> DroWriter::open(const std::string& path) {
    auto file = sys::OutputFile::open(path);
    if (!file) {
        return sys::Failure{file.reason()};
    }
    return std::unique_ptr<DroWriter>(new DroWriter(std::move(file.value())));
}

// Adds delays until the milliseconds written reach the given time. A gap of 600 ms becomes a long
// delay of value 1 (2 x 256 = 512 ms) and a short one of value 87 (88 ms). A time already reached
// adds nothing.
void DroWriter::delay_to(pc::PitTime time) {
    const std::uint64_t target = milliseconds_at(time);
    const auto short_code = static_cast<std::uint8_t>(max_registers);
    const auto long_code = static_cast<std::uint8_t>(max_registers + 1);
    while (milliseconds_ < target) {
        const std::uint64_t left = target - milliseconds_;
        if (left >= long_delay_unit) {
            // At most 256 units go in one pair, since the byte holds units - 1; a longer gap takes
            // another turn of the loop.
            const std::uint64_t units = std::min<std::uint64_t>(left / long_delay_unit, 256);
            pairs_.insert(pairs_.end(), {long_code, static_cast<std::uint8_t>(units - 1)});
            milliseconds_ += units * long_delay_unit;
        } else {
            pairs_.insert(pairs_.end(), {short_code, static_cast<std::uint8_t>(left - 1)});
            milliseconds_ += left;
        }
    }
}

sys::Status DroWriter::fm_write(pc::PitTime time, int reg, int value) {
    if (reg < 0 || reg > 0xFF) {
        return sys::Failure{file_.path() + ": a register of the second chip, which an OPL2 lacks"};
    }
    std::int16_t& code = codes_[static_cast<std::size_t>(reg)];
    if (code == 0) {
        // Codes 0 to 125 are for registers, as 126 and 127 are the delays. A register already in
        // the table can still be written when it is full.
        if (registers_.size() == max_registers) {
            return sys::Failure{file_.path() + ": more registers written than the format can name"};
        }
        registers_.push_back(static_cast<std::uint8_t>(reg));
        code = static_cast<std::int16_t>(registers_.size());
    }
    // Only after the checks, so that a refused write leaves no delay behind.
    delay_to(time);
    pairs_.insert(pairs_.end(),
                  {static_cast<std::uint8_t>(code - 1), static_cast<std::uint8_t>(value)});
    return sys::Status::success();
}

std::vector<std::uint8_t> DroWriter::bytes(std::uint32_t milliseconds) const {
    std::vector<std::uint8_t> out;
    const char tag[] = "DBRAWOPL";
    // Eight characters, without the string's closing null.
    out.insert(out.end(), tag, tag + 8);
    sys::put16(out, 2);  // version 2.0
    sys::put16(out, 0);
    // Counts pairs, not bytes, and delays count as pairs too.
    sys::put32(out, static_cast<std::uint32_t>(pairs_.size() / 2));
    sys::put32(out, milliseconds);
    out.push_back(0);                                             // an OPL2
    out.push_back(0);                                             // codes and values interleaved
    out.push_back(0);                                             // not compressed
    out.push_back(static_cast<std::uint8_t>(max_registers));      // 1..256 ms: value + 1
    out.push_back(static_cast<std::uint8_t>(max_registers + 1));  // (value + 1) x 256 ms
    out.push_back(static_cast<std::uint8_t>(registers_.size()));
    out.insert(out.end(), registers_.begin(), registers_.end());
    out.insert(out.end(), pairs_.begin(), pairs_.end());
    return out;
}

sys::Status DroWriter::finish(pc::PitTime end_time) {
    delay_to(end_time);
    const std::vector<std::uint8_t> whole =
        bytes(static_cast<std::uint32_t>(std::min<std::uint64_t>(milliseconds_, UINT32_MAX)));
    if (const sys::Status written = file_.write(whole); !written) {
        return written;
    }
    return file_.commit();
}

}  // namespace host
