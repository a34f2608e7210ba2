#include "intro/screen/hardware.h"

namespace intro::hw {
std::uint16_t call_player_kit(std::uint8_t function, std::uint16_t, const std::uint8_t*,
                              std::uint8_t, std::uint8_t) {
    return function == kit_detect ? 1 : 0;
}
}  // namespace intro::hw
