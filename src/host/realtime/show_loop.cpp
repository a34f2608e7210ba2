/*
 * Each pass builds a machine, runs the program and returns its status, unless repeating is on and
 * the status is 0.
 */
#include "host/realtime/show_loop.h"

namespace host {

int run_shows(pc::Host& host, const ShowLoop& loop) {
    for (bool first = true;; first = false) {
        if (!first && loop.power_on_again) {
            loop.power_on_again();
        }
        pc::Machine machine(host, loop.config);
        // Declared after the machine, so it is released before it.
        const std::shared_ptr<void> held = loop.with_machine ? loop.with_machine(machine) : nullptr;
        const int status = machine.run(loop.program);
        if (!loop.again || status != 0) {
            return status;
        }
    }
}

}  // namespace host
