#pragma once

namespace intro {

// The program as DOS starts it: its data as loaded from the executable, then run_intro.
void program_main();

// Puts every variable of the program back to its load-time value.
void load_program_data();

}  // namespace intro
