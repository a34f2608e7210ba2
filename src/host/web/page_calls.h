// What the C++ side asks of the script around it (page/machine.js, in the machine's worker):
// each function is one call into it.
#pragma once

#include <cstdint>

extern "C" {

// Shows `width` x `height` RGBA pixels on the canvas, of which only the rectangle at
// (dirty_x, dirty_y), `dirty_width` x `dirty_height`, changed since the last call, placed at
// (x, y) and shown at `shown_width` x `shown_height` in the stage's device pixels: the live
// show's pictures come at the shown size already, the virtual-clock mode's at their own. The
// picture is `picture_width` x `picture_height` in the PC's own pixels, and refresh number
// `refresh` since power-on.
void page_paint(const std::uint8_t* rgba, int width, int height, int dirty_x, int dirty_y,
                int dirty_width, int dirty_height, int x, int y, int shown_width, int shown_height,
                int picture_width, int picture_height, double refresh);
// The stage the picture is letterboxed in, in device pixels.
int page_stage_width();
int page_stage_height();
void page_toggle_fullscreen();
// The page's keys go to this host (a host::WebHost), or nowhere when it is null.
void page_take_keys(void* host);
// Hands mono samples at the FM chip's rate to the sound worklet's queue.
void page_post_sound(const std::int16_t* samples, int count);
// The virtual-clock run is over: `error` is empty, or says what was wrong with the query.
void page_virtual_done(const char* error, double refresh);
// A long virtual-clock run has come to `reached` of `until` seconds; nonzero when the page asks
// it to stop there.
int page_virtual_progress(double reached, double until);
// How many of the posted samples the worklet has not played yet, estimated for now; -1 when the
// page has no sound.
double page_sound_queued();
}
