/*
 * Carries the C++ side's calls into the page as short JavaScript bodies that go through
 * Module.page. Pointers arrive as byte addresses in the module's memory; the bodies turn them into
 * typed arrays or strings before handing them on.
 */
#include "host/web/page_calls.h"

#include <emscripten/emscripten.h>

// subarray makes views, not copies: they show this picture only until C++ writes to that memory
// again. HEAP32 counts in 4-byte elements, hence the shift by 2.
EM_JS(void, page_paint,
      (const std::uint32_t* pixels, int width, int height, const int* rects, int rect_count,
       int picture_width, int picture_height, int x, int y, int shown_width, int shown_height,
       int exact, double refresh),
      {
          Module.page.paint(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height,
                            HEAP32.subarray(rects >> 2, (rects >> 2) + rect_count * 4),
                            [ picture_width, picture_height ], x, y, shown_width, shown_height,
                            exact, refresh);
      });

EM_JS(int, page_stage_width, (), { return Module.page.stageSize()[0]; });
EM_JS(int, page_stage_height, (), { return Module.page.stageSize()[1]; });
EM_JS(void, page_toggle_fullscreen, (), { Module.page.toggleFullscreen(); });
EM_JS(void, page_take_keys, (void* host), { Module.page.host = host; });

// slice copies the samples, so the caller may clear its buffer as soon as this returns. Byte
// address 4096 becomes 16-bit index 2048.
EM_JS(void, page_post_sound, (const std::int16_t* samples, int count),
      { Module.page.sound.post(HEAP16.slice(samples >> 1, (samples >> 1) + count)); });

EM_JS(void, page_trace_line, (const char* line), { Module.page.traceLine(UTF8ToString(line)); });
EM_JS(void, page_trace_sound, (const std::int16_t* samples, int count),
      { Module.page.traceSound(HEAP16.slice(samples >> 1, (samples >> 1) + count)); });

EM_JS(double, page_sound_queued, (), { return Module.page.sound.queued(); });

EM_JS(void, page_moment_item, (const char* option, const char* value),
      { Module.page.momentItem(UTF8ToString(option), UTF8ToString(value)); });

EM_JS(void, page_virtual_done, (const char* error, double refresh),
      { Module.page.virtualDone(UTF8ToString(error), refresh); });

EM_JS(int, page_virtual_progress, (double reached, double until),
      { return Module.page.virtualProgress(reached, until); });
