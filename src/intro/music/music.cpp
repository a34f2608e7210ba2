#include "intro/music/music.h"

#include "door/hardware.h"
#include "intro/assets/assets.h"

namespace intro {

std::uint16_t adlib_present = 0;

void music_start() {
    adlib_present = hw::call_player_kit(hw::kit_detect, 0, nullptr, 0, 0) != 0 ? 1 : 0;
    // The empty loop that follows the detection, whatever it found; kept by the compiler.
    for (std::uint16_t i = 0; i != 65535; ++i) {
        __asm__ volatile("");
    }
    if (adlib_present == 0) {
        hw::exit_process(0);
    }
    hw::call_player_kit(hw::kit_start, 0, MusicModule, 0, 0);
}

void music_stop() {
    hw::call_player_kit(hw::kit_stop, 0, nullptr, 0, 0);
}

}  // namespace intro
