// What the C++ side asks of the script around it (page/machine.js, in the machine's worker):
// each function is one call into it.
#pragma once

#include <cstdint>

extern "C" {

// Shows the `width` x `height` RGBA pixels at `pixels` on the canvas, which takes their size:
// only the `rect_count` rectangles at `rects` (x, y, width, height each) are new. They show a
// picture of `picture_width` x `picture_height` (the VGA's, before scaling). The canvas is
// placed at (x, y) and shown at `shown_width` x `shown_height` in the stage's device pixels, the
// live show's own size; `exact`: the picture at its own size, widened by the page's style (the
// virtual-clock mode). `refresh`: the picture's number, refreshes since power-on.
void page_paint(const std::uint32_t* pixels, int width, int height, const int* rects,
                int rect_count, int picture_width, int picture_height, int x, int y,
                int shown_width, int shown_height, int exact, double refresh);
// The stage the picture is letterboxed in, in device pixels.
int page_stage_width();
int page_stage_height();
void page_toggle_fullscreen();
// The page's keys go to this host (a host::WebHost), or nowhere when it is null.
void page_take_keys(void* host);
// Hands mono samples at the FM chip's rate to the sound worklet's queue.
void page_post_sound(const std::int16_t* samples, int count);
// The run's trace (host/realtime/run_trace.h), when the page asked for one: a line, or sound.
void page_trace_line(const char* line);
void page_trace_sound(const std::int16_t* samples, int count);
// A piece of the live run's moment, as the capture's option `option` and its value: the time of
// day at power-on, then each scancode the PC took. The page's link to a moment names them all.
void page_moment_item(const char* option, const char* value);
// The virtual-clock run is over: `error` is empty, or says what was wrong with the query.
void page_virtual_done(const char* error, double refresh);
// A long virtual-clock run has come to `reached` of `until` seconds; nonzero when the page asks
// it to stop there.
int page_virtual_progress(double reached, double until);
// How many of the posted samples the worklet has not played yet, estimated for now; -1 when the
// page has no sound.
double page_sound_queued();
}
