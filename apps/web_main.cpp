// The web page's program: the intro in the page, live after the click, or on the virtual clock
// when the page's query asks for a moment. The page's script calls these with Asyncify, so
// that the machine's waits yield to the browser.
#include <emscripten/emscripten.h>

#include <string_view>
#include <vector>

#include "host/web/page_calls.h"
#include "host/web/virtual_run.h"
#include "host/web/web_host.h"
#include "intro/control/program.h"
#include "pc/machine.h"

extern "C" {

// One showing, from power-on to the end of the end screen; the intro's exit status. `traced`:
// the run's trace goes to the page.
EMSCRIPTEN_KEEPALIVE int varnsel_run_live(int traced) {
    host::WebHost host(traced != 0);
    pc::Machine machine(host, pc::MachineConfig{});
    host.powered_on(machine.time_of_day_at_power_on());
    return machine.run(intro::program_main);
}

// `items`: `count` capture options and their values, each an item of its own, as the page read
// them from its query. Leaves the moment's picture on the canvas and tells the page, or tells it
// what is wrong with them.
EMSCRIPTEN_KEEPALIVE void varnsel_run_virtual(int count, const char* const* items) {
    const std::vector<std::string_view> list(items, items + count);
    const host::VirtualRunResult result = host::run_virtual(list, intro::program_main);
    page_virtual_done(result.error.c_str(), static_cast<double>(result.refresh));
}
}
