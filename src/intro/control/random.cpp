/*
 * Steps one shared state, wrapping modulo 2^32; from state 1 the first draw is 16838.
 */
#include "intro/control/random.h"

namespace intro {

std::uint32_t random_state = random_state_at_load;

void seed_random(std::uint16_t seed) {
    random_state = seed;
}

std::int16_t random_draw() {
    random_state = random_state * 1103515245u + 12345u;
    return static_cast<std::int16_t>((random_state >> 16) & 0x7FFF);
}

}  // namespace intro
