/*
 * Clamps each change of the level: 5 lowered by 10 gives 0.
 */
#include "host/sdl/volume_level.h"

#include <algorithm>

namespace host {

void VolumeLevel::change(int by) {
    percent_ = std::clamp(percent_ + by, 0, IntroOptions::max_volume);
    muted_ = false;
    changed_ = true;
}

}  // namespace host
