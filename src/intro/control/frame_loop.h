#pragma once

namespace intro {

// Builds and shows one frame per vertical retrace until the Esc key is released.
void frame_loop();

}  // namespace intro
