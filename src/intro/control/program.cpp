/*
 * Resets the program's global state before running the intro, so a second run in the same process
 * starts like the first.
 */
#include "intro/control/program.h"

#include "intro/control/on_tick.h"
#include "intro/control/random.h"
#include "intro/control/run_intro.h"
#include "intro/effects/spiral.h"
#include "intro/music/music.h"
#include "intro/screen/screen.h"
#include "intro/text/script.h"

namespace intro {

void load_program_data() {
    compose_buffer = 0;
    backdrop_buffer = 0;
    random_state = random_state_at_load;
    spiral_angle = 0;
    spiral_dir = spiral_dir_at_load;
    ball_count = 0;
    freq_a = 0;
    freq_b = 0;
    arm_count = arm_count_at_load;
    text_page = {};
    script_state = {};
    tick_phase = 0;
    // Null only until run_intro stores the old handler, which it does before installing on_tick.
    previous_tick_handler = nullptr;
    adlib_present = 0;
}

void program_main() {
    load_program_data();
    run_intro();
}

}  // namespace intro
