// What the C++ side asks of the page's own script (page.js): each function is one call into it.
#pragma once

#include <cstdint>

extern "C" {

// Shows `width` x `height` RGBA pixels: widened sharp to `sharp_width` x `sharp_height`, then
// placed at (x, y) and smoothly scaled to `shown_width` x `shown_height` in the stage's device
// pixels. `exact`: the canvas keeps the picture's own size (the virtual-clock mode).
void page_paint(const std::uint8_t* rgba, int width, int height, int sharp_width, int sharp_height,
                int x, int y, int shown_width, int shown_height, int exact);
// The stage the picture is letterboxed in, in device pixels.
int page_stage_width();
int page_stage_height();
void page_toggle_fullscreen();
// Hands mono samples at the FM chip's rate to the sound worklet's queue.
void page_post_sound(const std::int16_t* samples, int count);
// The virtual-clock run is over: `error` is empty, or says what was wrong with the query.
void page_virtual_done(const char* error, double refresh);
// How many of the posted samples the worklet has not played yet, estimated for now; -1 when the
// page has no sound.
double page_sound_queued();
}
