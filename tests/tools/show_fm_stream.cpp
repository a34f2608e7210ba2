/*
 * Runs the intro on a headless machine and records each register write its FM chip reports, until
 * the host's stop time ends the run.
 */
#include "tools/show_fm_stream.h"

#include "host/virtual/headless_host.h"
#include "intro/control/program.h"
#include "pc/machine.h"
#include "pc/timing.h"

namespace testing_support {

FmStream show_fm_stream(int seconds) {
    const pc::PitTime end = pc::seconds_to_counts(seconds);
    FmStream stream{"the show", static_cast<std::uint32_t>(end / pc::counts_per_fm_sample), {}};
    host::HeadlessHost host({}, end);
    pc::Machine machine(host, {.time_of_day = 0});
    machine.fm_chip()->observe_writes([&](pc::PitTime time, int reg, int value) {
        // Division drops the fraction, so writes within one sample share a number and keep their
        // order.
        stream.writes.push_back({static_cast<std::uint32_t>(time / pc::counts_per_fm_sample),
                                 static_cast<std::uint16_t>(reg),
                                 static_cast<std::uint8_t>(value)});
    });
    // Reaching `end` arrives as HostStop; swallowing it keeps the writes gathered so far.
    try {
        machine.run(intro::program_main);
    } catch (const pc::HostStop&) {
    }
    return stream;
}

}  // namespace testing_support
