/*
 * Reads lists of 32-bit items from the root window's properties and searches them, to learn
 * whether a window manager is present and announces a given feature.
 */
#include "host/sdl/x_root_properties.h"

namespace host {

bool root_lists(Display* display, const char* property, Atom wanted) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, property, False);
    // The length is in 32-bit units, so at most 4096 items are fetched and searched.
    const int read = XGetWindowProperty(display, DefaultRootWindow(display), name, 0, 4096, False,
                                        AnyPropertyType, &type, &format, &count, &after, &data);
    bool listed = false;
    if (read == Success && data != nullptr && format == 32) {
        // Xlib returns format 32 data as an array of long, even where long has 64 bits.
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

bool window_manager_supports(Display* display, const char* feature) {
    // Such a window manager names itself on the root window.
    return root_lists(display, "_NET_SUPPORTING_WM_CHECK", None) &&
           root_lists(display, "_NET_SUPPORTED", XInternAtom(display, feature, False));
}

}  // namespace host
