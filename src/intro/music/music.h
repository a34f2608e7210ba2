// The music: the player kit detects the FM chip and plays the built-in module from its own
// handler on the timer tick.
#pragma once

#include <cstdint>

namespace intro {

extern std::uint16_t adlib_present;

// Returns only when a chip answered and the music has started; without a chip the program
// ends here with status 0 and nothing printed.
void music_start();
void music_stop();

}  // namespace intro
