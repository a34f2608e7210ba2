// Benchmarks report their time as a share of the VGA refresh period (1 / 70.086 s, about
// 14.27 ms), the time that one frame of the show has.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "host/virtual/headless_host.h"
#include "intro/control/program.h"
#include "pc/machine.h"
#include "pc/picture.h"
#include "pc/timing.h"

namespace bench {

inline constexpr double refresh_seconds = pc::counts_to_seconds(pc::counts_per_refresh);

// Adds the counter "refresh%": the time of one iteration in percent of a refresh period.
inline void report_refresh_share(benchmark::State& state) {
    state.counters["refresh%"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * refresh_seconds / 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The picture that the whole intro shows at refresh `refresh`, Esc pressed at `esc_seconds`
// when given.
inline pc::Picture picture_of_show(std::uint64_t refresh, std::optional<double> esc_seconds = {}) {
    std::vector<host::ScriptedKey> keys;
    if (esc_seconds) {
        const auto at = pc::seconds_to_counts(*esc_seconds);
        keys = {{at, 0x01}, {at + pc::pit_hz / 10, 0x81}};
    }
    host::HeadlessHost host(std::move(keys), pc::pit_hz * 600);
    pc::Picture wanted;
    host.on_picture([&](const pc::Picture& picture) {
        if (picture.refresh == refresh) {
            wanted = picture;
            throw pc::HostStop{};
        }
    });
    pc::Machine machine(host, pc::MachineConfig{.time_of_day = 0});
    try {
        machine.run(intro::program_main);
    } catch (const pc::HostStop&) {
    }
    return wanted;
}

}  // namespace bench
