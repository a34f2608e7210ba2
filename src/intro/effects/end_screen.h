// The last thing the intro shows: the group's text screen sliding down into place from the
// top edge, 8 scan lines a refresh, until a key.
#pragma once

namespace intro {

// Called right after text mode 3 is set, with the tick handler removed and the keyboard
// interrupt masked; returns after a new scancode, with text mode 3 set again.
void show_end_screen();

}  // namespace intro
