// VARNSEL.EXE's entry after the start-up code: the intro, then the exit with status 0.
#include "dos/real_mode.h"
#include "intro/control/program.h"

extern "C" void dos_main() {
    intro::program_main();
    intro::hw::exit_process(0);
}
