// How the kit leaves the chip when the music stops, on every machine: every channel keyed off,
// every operator at full attenuation, the drums' keys cleared.
#pragma once

#include "kit/opl2_registers.h"

namespace kit::opl2 {

void silence(Write write, void* context);

}  // namespace kit::opl2
