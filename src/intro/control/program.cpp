#include "intro/control/program.h"

#include "intro/control/run_intro.h"
#include "intro/screen/screen.h"

namespace intro {

void load_program_data() {
    compose_buffer = 0;
    backdrop_buffer = 0;
}

void program_main() {
    load_program_data();
    run_intro();
}

}  // namespace intro
