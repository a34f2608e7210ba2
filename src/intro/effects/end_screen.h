// The last thing the intro shows: the 80 x 25 text screen that slides down into place and
// waits for a key.
#pragma once

namespace intro {

// Runs in text mode 3 with the keyboard interrupt masked and no tick handler of the program
// installed. Returns after a new scancode, with the screen cleared by a fresh text mode 3.
void show_end_screen();

}  // namespace intro
