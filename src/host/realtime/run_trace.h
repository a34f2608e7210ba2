// A live host's account of its run, for tests that hold it against a capture. With
// VARNSEL_TRACE naming a file, it gets a line for each picture handed over ("refresh N DIGEST",
// as the digest program writes it) and for each scancode the PC took ("key SECONDS:CODE", the
// capture's --key for the same moment), first of all the PC's "time-of-day SECONDS" at power-on;
// FILE.raw gets the PC's sound (16-bit mono, chip rate).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "pc/picture.h"
#include "pc/timing.h"

namespace host {

class RunTrace {
  public:
    RunTrace();  // off unless VARNSEL_TRACE names a file that can be written

    void power_on(std::uint32_t time_of_day);
    void picture(const pc::Picture& picture);
    void keys(pc::PitTime time, std::span<const std::uint8_t> scancodes);
    void sound(std::span<const std::int16_t> samples);

  private:
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Close> lines_;
    std::unique_ptr<std::FILE, Close> sound_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace host
