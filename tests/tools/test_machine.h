// A PC on the virtual clock for tests of the intro's own code: the hardware door talks to it
// while it lives.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "door/hardware.h"
#include "host/virtual/headless_host.h"
#include "intro/control/program.h"
#include "intro/screen/screen.h"
#include "pc/machine.h"

namespace testing_support {

class TestMachine {
  public:
    explicit TestMachine(pc::MachineConfig config = {.time_of_day = 0},
                         std::vector<host::ScriptedKey> keys = {},
                         pc::PitTime stop_time = std::numeric_limits<pc::PitTime>::max() / 2)
        : host(std::move(keys), stop_time), machine(host, config) {
        intro::load_program_data();
    }

    // A frame buffer as the program makes one: a block from the allocator, from the next
    // paragraph on.
    intro::ScreenBuffer make_buffer() {
        const auto block = intro::hw::allocate_memory(64'016);
        return static_cast<intro::ScreenBuffer>(block.segment + (block.offset >> 4) + 1);
    }
    std::uint8_t* pixels(intro::ScreenBuffer buffer) { return machine.memory().at(buffer, 0); }

    host::HeadlessHost host;
    pc::Machine machine;
};

}  // namespace testing_support
