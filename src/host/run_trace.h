// A live host's account of its run, for tests that hold it against a capture: with
// VARNSEL_TRACE naming a file, each picture handed over ("refresh N DIGEST", the digest
// program's line) and each scancode with the machine time the PC took it ("key TIME CODE").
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

    void picture(const pc::Picture& picture);
    void keys(pc::PitTime time, std::span<const std::uint8_t> scancodes);

  private:
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Close> file_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace host
