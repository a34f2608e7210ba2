// The show from power-on, and for a kiosk again and again: each time the program ends well,
// the PC is powered on anew (a new machine, its clock from zero, a seed from the time of day),
// until the host stops the run.
#pragma once

#include <functional>
#include <memory>

#include "pc/host.h"
#include "pc/machine.h"

namespace host {

struct ShowLoop {
    void (*program)() = nullptr;
    pc::MachineConfig config;
    bool again = false;  // power on again after a run that ends with status 0
    // Before each power-on after the first: the host starts its clock and its keyboard anew.
    std::function<void()> power_on_again;
    // With each new machine before it runs; what it hands back lives as long as that run.
    std::function<std::shared_ptr<void>(pc::Machine&)> with_machine;
};

// The last run's exit status; HostStop goes through to the caller.
int run_shows(pc::Host& host, const ShowLoop& loop);

}  // namespace host
