#include "intro/control/frame_loop.h"

#include "door/hardware.h"
#include "intro/control/tick_shared.h"
#include "intro/effects/spiral.h"
#include "intro/screen/screen.h"
#include "intro/text/page.h"
#include "intro/text/script.h"

namespace intro {

void compose_frame() {
    copy_buffer(backdrop_buffer, compose_buffer);
    draw_spiral();
    sync_with_tick();
    if (script_state.erasing != 0) {
        erase_step();
    }
    draw_page();
    draw_cursor();
}

void frame_loop() {
    for (;;) {
        // The test comes before every frame, the first one included: a release of Esc during
        // start-up ends the show before anything is drawn.
        if (hw::in_port(hw::port_keyboard_data) == hw::scancode_esc_released) {
            return;
        }
        compose_frame();
        wait_retrace();
        copy_buffer(compose_buffer, screen);
    }
}

}  // namespace intro
