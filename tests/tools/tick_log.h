// A handler for vector 1Ch that notes each call. The vector holds a plain function pointer, so
// the notes live in one place, which each test resets.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace pc_tests {

struct TickLog {
    std::uint64_t calls = 0;
    bool saw_interrupts_on = false;
    pc::PitTime last_call_time = -1;
};

inline TickLog& tick_log() {
    static TickLog log;
    return log;
}

inline void logging_handler() {
    TickLog& log = tick_log();
    ++log.calls;
    log.saw_interrupts_on |= pc::Machine::current().interrupts_enabled();
    log.last_call_time = pc::Machine::current().time();
}

// A fresh log and the handler on the tick.
inline void log_ticks() {
    tick_log() = {};
    pc::Machine::current().set_vector(intro::hw::vector_user_tick, logging_handler);
}

}  // namespace pc_tests
