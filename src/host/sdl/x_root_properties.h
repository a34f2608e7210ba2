// What an X window manager says of itself on the root window, for the X-only parts of the window.
#pragma once

#include <X11/Xlib.h>

namespace host {

// True when the root window's `property` lists `wanted` among its atoms (any atom: None). Only
// the root window's own properties are read, which cannot fail as another window's might.
bool root_lists(Display* display, const char* property, Atom wanted);

// A window manager that follows the desktop's conventions, and says it supports `feature`.
bool window_manager_supports(Display* display, const char* feature);

}  // namespace host
