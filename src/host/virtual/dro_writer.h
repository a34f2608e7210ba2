// The FM register writes of a run as a DOSBox raw OPL capture, version 2: each write a code
// (an index into the file's table of registers) and a value, with delays of whole milliseconds
// between them, timed from the start of the run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/virtual/capture_output.h"
#include "system/output_file.h"

namespace host {

class DroWriter : public CaptureOutput {
  public:
    static sys::Result<std::unique_ptr<DroWriter>> open(const std::string& path);

    sys::Status fm_write(pc::PitTime time, int reg, int value) override;
    // The capture lasts until `end_time`: a last delay holds what sounds until then.
    sys::Status finish(pc::PitTime end_time) override;

    // The whole file for the writes seen and a length of `milliseconds`.
    std::vector<std::uint8_t> bytes(std::uint32_t milliseconds) const;

  private:
    explicit DroWriter(sys::OutputFile file) : file_(std::move(file)) {}
    void delay_to(pc::PitTime time);

    sys::OutputFile file_;
    std::vector<std::uint8_t> pairs_;        // code, value; the whole file is made at the end
    std::vector<std::uint8_t> registers_;    // the table: code n is registers_[n]
    std::array<std::int16_t, 256> codes_{};  // each register's code plus one; 0: none yet
    std::uint64_t milliseconds_ = 0;         // delays written so far
};

}  // namespace host
