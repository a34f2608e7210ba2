// The whole intro on a PC of its own, for tests that look at the machine and the pictures.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "host/virtual/headless_host.h"
#include "intro/control/program.h"
#include "pc/machine.h"
#include "tools/test_machine.h"

namespace control_tests {

inline constexpr auto seconds = pc::seconds_to_counts;
inline constexpr pc::PitTime refresh_counts = pc::counts_per_refresh;

struct IntroRun {
    IntroRun(pc::MachineConfig config, std::vector<host::ScriptedKey> keys, pc::PitTime stop_time)
        : pc(config, std::move(keys), stop_time) {}

    // The exit status, or nothing when the run was stopped at the stop time.
    std::optional<int> run() {
        try {
            return pc.machine.run(intro::program_main);
        } catch (const pc::HostStop&) {
            return std::nullopt;
        }
    }

    testing_support::TestMachine pc;
};

}  // namespace control_tests
