#pragma once

namespace intro {

// Builds and shows one frame per vertical retrace until the Esc key is released.
void frame_loop();

// One frame's drawing into compose_buffer: the backdrop, the spiral, an erase pass while the
// page is erased, the page and the cursor.
void compose_frame();

}  // namespace intro
