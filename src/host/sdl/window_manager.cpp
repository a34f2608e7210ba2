#include "host/sdl/window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace host {

namespace {

// True when the root window's `property` lists `wanted` among its atoms. Only the root window's
// own properties are read, which cannot fail as another window's might.
bool root_lists(Display* display, const char* property, Atom wanted) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, property, False);
    const int read = XGetWindowProperty(display, DefaultRootWindow(display), name, 0, 4096, False,
                                        AnyPropertyType, &type, &format, &count, &after, &data);
    bool listed = false;
    if (read == Success && data != nullptr && format == 32) {
        const auto* atoms = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count && !listed; ++i) {
            listed = static_cast<Atom>(atoms[i]) == wanted || wanted == None;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return listed;
}

}  // namespace

bool window_manager_does_fullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;  // elsewhere SDL's own way is the only one
    }
    Display* display = info.info.x11.display;
    // A window manager that follows the desktop's conventions names itself on the root window.
    return root_lists(display, "_NET_SUPPORTING_WM_CHECK", None) &&
           root_lists(display, "_NET_SUPPORTED",
                      XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
}

}  // namespace host
