// On X the window manager says how large its frame will be when asked before the window is shown
// (_NET_REQUEST_FRAME_EXTENTS); the answer comes as a property of the window.
#include "host/sdl/window_frame.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "host/sdl/x_root_properties.h"

namespace host {

namespace {

// A window manager answers at once; one that has not within this is taken to draw no frame.
constexpr std::chrono::milliseconds answer_time{500};

std::optional<Frame> frame_extents(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const int read = XGetWindowProperty(display, window, name, 0, 4, False, XA_CARDINAL, &type,
                                        &format, &count, &after, &data);
    std::optional<Frame> frame;
    if (read == Success && data != nullptr && format == 32 && count == 4) {
        const auto* sides = reinterpret_cast<const long*>(data);
        const auto side = [&](int i) { return static_cast<int>(std::clamp(sides[i], 0L, 4096L)); };
        frame = Frame{side(0), side(1), side(2), side(3)};
    }
    if (data != nullptr) {
        XFree(data);
    }
    return frame;
}

// Asks on a connection of its own, so that the answer's event never enters SDL's queue.
Frame ask_for_frame(const char* display_name, Window window) {
    Display* display = XOpenDisplay(display_name);
    if (display == nullptr) {
        return {};
    }
    Frame frame{};
    if (window_manager_supports(display, "_NET_REQUEST_FRAME_EXTENTS")) {
        XSelectInput(display, window, PropertyChangeMask);
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
        request.xclient.format = 32;
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &request);
        XFlush(display);
        const auto deadline = std::chrono::steady_clock::now() + answer_time;
        for (;;) {
            if (const auto answered = frame_extents(display, window)) {
                frame = *answered;
                break;
            }
            if (XPending(display) > 0) {  // a property changed: look again
                XEvent event;
                while (XPending(display) > 0) {
                    XNextEvent(display, &event);
                }
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                break;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            ::poll(&connection, 1, static_cast<int>(left.count()));
        }
    }
    XCloseDisplay(display);
    return frame;
}

bool on_x(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

Frame frame_before_showing(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!on_x(window, info)) {
        return {};
    }
    return ask_for_frame(XDisplayString(info.info.x11.display), info.info.x11.window);
}

void place_before_showing(SDL_Window* window, const Area& inside, const Frame& frame) {
    SDL_SetWindowSize(window, inside.width, inside.height);
    SDL_SysWMinfo info;
    if (!on_x(window, info)) {
        SDL_SetWindowPosition(window, inside.x, inside.y);
        return;
    }
    // The window manager puts the frame where a hidden window's top left is asked for; SDL takes
    // the place asked for as the inside's, and moves by the frame as far as it knows it yet.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    SDL_SetWindowPosition(window, inside.x - frame.left + left, inside.y - frame.top + top);
}

}  // namespace host
